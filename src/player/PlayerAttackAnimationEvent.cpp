/*
 * Registers the bridge between the attack clip and the hero's sounds: PlayerFallingAttack is
 * exposed by name and passes straight on to playerSoundEffects.
 */
#include "player/PlayerAttackAnimationEvent.h"

#include "platform/Register.h"
#include "player/PlayerSoundEffects.h"

namespace nb {

NB_REGISTER(PlayerAttackAnimationEvent, Component) {
    t.Field("playerSoundEffects", &PlayerAttackAnimationEvent::playerSoundEffects);
    t.Op("PlayerFallingAttack", &PlayerAttackAnimationEvent::PlayerFallingAttack);
}

void PlayerAttackAnimationEvent::PlayerFallingAttack() { playerSoundEffects->FallingAttack(); }

}  // namespace nb
