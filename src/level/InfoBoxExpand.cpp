/*
 * Swaps an opening animation for the finished panel: enabling fires the trigger, and the
 * animation's closing event shows InfoBox and switches this object off.
 */
#include "level/InfoBoxExpand.h"

#include "platform/Animator.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(InfoBoxExpand, Component) {
    t.Field("InfoBox", &InfoBoxExpand::InfoBox);
    t.Field("animator", &InfoBoxExpand::animator);
    t.Op("FinishedExpand", &InfoBoxExpand::FinishedExpand);
}

void InfoBoxExpand::OnEnable() { animator->SetTrigger("Expand"); }

void InfoBoxExpand::OnDisable() { gameObject()->SetActive(false); }

void InfoBoxExpand::FinishedExpand() {
    // The panel goes on before this object goes off, so there is no moment with both switched off.
    InfoBox->SetActive(true);
    gameObject()->SetActive(false);
}

}  // namespace nb
