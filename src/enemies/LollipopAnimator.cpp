/*
 * Forwards three animation events, registered by name, straight to the Lollipop. The lollipop
 * reference is used unchecked, so it must be set before the clip plays.
 */
#include "enemies/LollipopAnimator.h"

#include "enemies/Lollipop.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(LollipopAnimator, Component) {
    t.Field("lollipop", &LollipopAnimator::lollipop);
    t.Op("Charging", &LollipopAnimator::Charging);
    t.Op("Pop", &LollipopAnimator::Pop);
    t.Op("FinishedAttack", &LollipopAnimator::FinishedAttack);
}

void LollipopAnimator::Charging() { lollipop->Charging(); }
void LollipopAnimator::Pop() { lollipop->Pop(); }
void LollipopAnimator::FinishedAttack() { lollipop->FinishedAttack(); }

}  // namespace nb
