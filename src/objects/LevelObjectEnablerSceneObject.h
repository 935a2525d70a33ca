#pragma once
// A trigger area that switches level sections on or off when something enters it, every
// time or only the first time. Switching a section's root leaves what was beaten inside it
// switched off.
#include <vector>

#include "platform/Reflect.h"

namespace nb {

class LevelObjectEnablerSceneObject : public Component {
    NB_COMPONENT(LevelObjectEnablerSceneObject)
public:
    // Tuning (set in prefabs)
    /// The objects are switched on (true) or off.
    bool enable = true;
    /// Only on the first entry into the area.
    bool enableOnce = false;

    // Parts (set in prefabs)
    std::vector<Ref<GameObject>> objects;

    // Run time
    /// The first entry has been seen.
    bool hasEnabled = false;

    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace nb
