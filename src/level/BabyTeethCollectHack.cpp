/*
 * Collects a list of teeth through their own PickedUp and tells how many are still untaken.
 */
#include "level/BabyTeethCollectHack.h"

#include "level/BabyTeeth.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(BabyTeethCollectHack, Component) {
    t.Field("group", &BabyTeethCollectHack::group);
    t.Op("PickedUp", &BabyTeethCollectHack::PickedUp);
}

void BabyTeethCollectHack::PickedUp() {
    for (BabyTeeth* tooth : group) tooth->PickedUp();
    gameObject()->SetActive(false);
}

int BabyTeethCollectHack::Left() const {
    int left = 0;
    // Each untaken tooth adds 1: three teeth with one taken give 2.
    for (const BabyTeeth* tooth : group) left += !tooth->isActivated;
    return left;
}

}  // namespace nb
