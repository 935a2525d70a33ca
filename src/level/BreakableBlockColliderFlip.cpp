/*
 * Checks the hero's action on each stay callback rather than on entry, so an attack begun while
 * already inside still counts; nothing here swaps the two colliders back.
 */
#include "level/BreakableBlockColliderFlip.h"

#include "platform/Physics.h"
#include "platform/Register.h"
#include "player/PlayerState.h"

namespace nb {

NB_REGISTER(BreakableBlockColliderFlip, Component) {
    t.Field("playerState", &BreakableBlockColliderFlip::playerState);
    t.Field("groundCollider", &BreakableBlockColliderFlip::groundCollider);
    t.Field("breakableCollider", &BreakableBlockColliderFlip::breakableCollider);
}

void BreakableBlockColliderFlip::OnTriggerStay2D(Collider2D*) {
    if (playerState->playerAction != PlayerAction::Attack) return;
    groundCollider->SetEnabled(false);
    breakableCollider->SetEnabled(true);
}

}  // namespace nb
