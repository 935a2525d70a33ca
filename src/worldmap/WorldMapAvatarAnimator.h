#pragma once
// The map avatar's look: walks while it heads for a node, faces the way it goes.
#include "platform/Reflect.h"

namespace nb {

class Animator;
class SpriteRenderer;
class WorldMapNodeVisitor;

class WorldMapAvatarAnimator : public Component {
    NB_COMPONENT(WorldMapAvatarAnimator)
public:
    WorldMapNodeVisitor* visitor = nullptr;
    /// Has the bool "Walking".
    Animator* animator = nullptr;
    SpriteRenderer* sprite = nullptr;

    void LateUpdate() override;
};

}  // namespace nb
