/*
 * Gives the run clip's events a named operation, RunEvent, which asks the player state for run
 * particles and plays no sound itself.
 */
#include "player/PlayerRunAnimationEvent.h"

#include "platform/Register.h"
#include "player/PlayerSoundEffects.h"
#include "player/PlayerState.h"

namespace nb {

NB_REGISTER(PlayerRunAnimationEvent, Component) {
    t.Field("playerState", &PlayerRunAnimationEvent::playerState);
    t.Field("playerSoundEffects", &PlayerRunAnimationEvent::playerSoundEffects);
    t.Op("RunEvent", &PlayerRunAnimationEvent::RunEvent);
}

void PlayerRunAnimationEvent::RunEvent() { playerState->PlayerRunParticles(); }

}  // namespace nb
