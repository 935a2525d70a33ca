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
    std::vector<Ref<GameObject>> objects;
    bool enable = true;
    bool enableOnce = false;
    bool hasEnabled = false;

    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace nb
