#pragma once
// The trigger of a lost baby tooth. Its first touch starts the tooth figure's celebration,
// switches off its crying area and then itself; later touches do nothing.
#include "platform/Reflect.h"

namespace nb {

class Animator;
class BabyTeethCollected;
class BabyTeethCryTrigger;

class BabyTeeth : public Component {
    NB_COMPONENT(BabyTeeth)
public:
    // Parts (set in prefabs)
    /// The figure's animation; receives "collected" (the first hop).
    Ref<Animator> animator;
    Ref<BabyTeethCollected> babyTeethCollected;
    Ref<BabyTeethCryTrigger> babyTeethCryTrigger;

    // Run time
    bool isActivated = false;

    /// Called by the hero's pickup and by group pickups.
    void PickedUp();
};

}  // namespace nb
