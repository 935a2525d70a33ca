/*
 * Swaps a panel for its closing animation when enabled, then takes its own object out when the
 * animation's end event calls FinishedShrink or the component is disabled.
 */
#include "level/InfoBoxShrink.h"

#include "platform/Animator.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(InfoBoxShrink, Component) {
    t.Field("InfoBox", &InfoBoxShrink::InfoBox);
    t.Field("animator", &InfoBoxShrink::animator);
    t.Op("FinishedShrink", &InfoBoxShrink::FinishedShrink);
}

void InfoBoxShrink::OnEnable() {
    animator->SetTrigger("Shrink");
    InfoBox->SetActive(false);
}

void InfoBoxShrink::OnDisable() { gameObject()->SetActive(false); }

void InfoBoxShrink::FinishedShrink() { gameObject()->SetActive(false); }

}  // namespace nb
