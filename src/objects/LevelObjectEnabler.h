#pragma once
// A trigger area that switches the objects of a list of animators on or off, on every entry.
#include <vector>

#include "platform/Reflect.h"

namespace nb {

class Animator;

class LevelObjectEnabler : public Component {
    NB_COMPONENT(LevelObjectEnabler)
public:
    // Tuning (set in prefabs)
    /// The objects are switched on (true) or off.
    bool enable = true;

    // Parts (set in prefabs)
    /// The object of each is what gets switched.
    std::vector<Ref<Animator>> objects;

    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace nb
