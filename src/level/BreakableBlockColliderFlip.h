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
    PlayerState* playerState = nullptr;
    Collider2D* groundCollider = nullptr;
    /// Off at first.
    Collider2D* breakableCollider = nullptr;

    void OnTriggerStay2D(Collider2D* other) override;
};

}  // namespace nb
