/*
 * Forwards trigger entries to the PlayerDamaged found in Start, along with the nearest IHurtEnemy
 * on the collider's object or its parents. Start must run before the first contact.
 */
#include "player/PlayerHitBox.h"

#include "enemies/IHurtEnemy.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "player/PlayerDamaged.h"

namespace nb {

NB_REGISTER(PlayerHitBox, Component) { t.Field("playerDamaged", &PlayerHitBox::playerDamaged); }

void PlayerHitBox::Start() { playerDamaged = gameObject()->GetComponentInParent<PlayerDamaged>(); }

void PlayerHitBox::OnTriggerEnter2D(Collider2D* other) {
    playerDamaged->PlayerHit(other, other->gameObject()->GetComponentInParent<IHurtEnemy>());
}

}  // namespace nb
