/*
 * Sets the object of each listed animator to the state in `enable`, whichever collider enters the
 * area.
 */
#include "objects/LevelObjectEnabler.h"

#include "platform/Animator.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(LevelObjectEnabler, Component) {
    t.Field("objects", &LevelObjectEnabler::objects);
    t.Field("enable", &LevelObjectEnabler::enable);
}

void LevelObjectEnabler::OnTriggerEnter2D(Collider2D*) {
    for (Animator* a : objects) a->gameObject()->SetActive(enable);
}

}  // namespace nb
