#pragma once
// Turns a breakable block from solid ground into its breaking trigger while the attacking
// hero (or anything, while the hero attacks) stays in its area.
#include "platform/Reflect.h"

namespace nb {

class Collider2D;
class PlayerState;

class BreakableBlockColliderFlip : public Component {
    NB_COMPONENT(BreakableBlockColliderFlip)
public:
    Ref<PlayerState> playerState;
    Ref<Collider2D> groundCollider;
    /// Off at first.
    Ref<Collider2D> breakableCollider;

    void OnTriggerStay2D(Collider2D* other) override;
};

}  // namespace nb
