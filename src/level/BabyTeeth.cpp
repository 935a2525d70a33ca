/*
 * Handles the pickup once: isActivated guards the sequence that notifies the figure, its animator
 * and the cry trigger.
 */
#include "level/BabyTeeth.h"

#include "level/BabyTeethCollected.h"
#include "level/BabyTeethCryTrigger.h"
#include "platform/Animator.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(BabyTeeth, Component) {
    t.Field("animator", &BabyTeeth::animator);
    t.Field("babyTeethCollected", &BabyTeeth::babyTeethCollected);
    t.Field("babyTeethCryTrigger", &BabyTeeth::babyTeethCryTrigger);
    t.Field("isActivated", &BabyTeeth::isActivated);
    t.Op("PickedUp", &BabyTeeth::PickedUp);
}

void BabyTeeth::PickedUp() {
    if (isActivated) return;
    babyTeethCollected->PlayerContact();
    animator->SetTrigger("collected");
    // BabyTeethCollectHack::Left reads this flag too, so a tooth counts as taken from here on.
    isActivated = true;
    gameObject()->SetActive(false);
    babyTeethCryTrigger->PickedUp();
}

}  // namespace nb
