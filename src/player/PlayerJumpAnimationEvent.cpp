/*
 * Gives the jump clip's event a named operation, PlayJumpSound, which passes on to the hero's jump
 * sound.
 */
#include "player/PlayerJumpAnimationEvent.h"

#include "platform/Register.h"
#include "player/PlayerSoundEffects.h"

namespace nb {

NB_REGISTER(PlayerJumpAnimationEvent, Component) {
    t.Field("playerSoundEffects", &PlayerJumpAnimationEvent::playerSoundEffects);
    t.Op("PlayJumpSound", &PlayerJumpAnimationEvent::PlayJumpSound);
}

void PlayerJumpAnimationEvent::PlayJumpSound() { playerSoundEffects->Jump(); }

}  // namespace nb
