#pragma once
// One pickup that collects a whole group of baby teeth at once.
#include <vector>

#include "platform/Reflect.h"

namespace nb {

class BabyTeeth;

class BabyTeethCollectHack : public Component {
    NB_COMPONENT(BabyTeethCollectHack)
public:
    std::vector<Ref<BabyTeeth>> group;

    /// Picks up every tooth of the group in order (taken ones skip themselves), then
    /// switches itself off.
    void PickedUp();
    /// The teeth of the group not taken yet: what a pickup adds to the hero's count.
    int Left() const;
};

}  // namespace nb
