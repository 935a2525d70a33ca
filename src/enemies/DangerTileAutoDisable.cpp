/*
 * Switches its own object off 1.5 seconds after activation, dropping any earlier countdown first
 * so that two never overlap.
 */
#include "enemies/DangerTileAutoDisable.h"

#include "platform/Register.h"

namespace nb {

NB_REGISTER(DangerTileAutoDisable, Component) {}

void DangerTileAutoDisable::OnEnable() {
    StopAllCoroutines();
    StartCoroutine(Disable());
}

Routine DangerTileAutoDisable::Disable() {
    co_await WaitSeconds{1.5f};
    gameObject()->SetActive(false);
}

}  // namespace nb
