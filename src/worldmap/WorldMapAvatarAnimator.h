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
    Ref<WorldMapNodeVisitor> visitor;
    /// Has the bool "Walking".
    Ref<Animator> animator;
    Ref<SpriteRenderer> sprite;

    void LateUpdate() override;
};

}  // namespace nb
