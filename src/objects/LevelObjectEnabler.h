#pragma once
// A trigger area that switches the objects of a list of animators on or off, on every entry.
#include <vector>

#include "platform/Reflect.h"

namespace nb {

class Animator;

class LevelObjectEnabler : public Component {
    NB_COMPONENT(LevelObjectEnabler)
public:
    /// The object of each is what gets switched.
    std::vector<Ref<Animator>> objects;
    bool enable = true;

    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace nb
