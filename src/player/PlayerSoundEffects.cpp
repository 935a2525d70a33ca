/*
 * Plays the hero's sounds as one-shots on a single shared source. Most go through PlayAtPitch1,
 * while Jump and PickedUpHealth set a pitch of their own. The pitch belongs to the source and
 * outlasts the call, so each method that plays a clip sets it first. Health pickups also keep the
 * time and pitch of the last one, from which the next pitch is worked out.
 */
#include "player/PlayerSoundEffects.h"

#include "common/Random.h"
#include "common/RisingPitch.h"
#include "common/Time.h"
#include "platform/Audio.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(PlayerSoundEffects, Component) {
    using S = PlayerSoundEffects;
    t.Field("soundEffectPlayer", &S::soundEffectPlayer);
    t.Field("jump", &S::jump);
    t.Field("footSteps", &S::footSteps);
    t.Field("landed", &S::landed);
    t.Field("fallingAttack", &S::fallingAttack);
    t.Field("hitGroundWithHead", &S::hitGroundWithHead);
    t.Field("playerHurt", &S::playerHurt);
    t.Field("playerHurtImpact", &S::playerHurtImpact);
    t.Field("pickedUpHealth", &S::pickedUpHealth);
    t.Field("pickUp", &S::pickUp);
    t.Field("explodeOnSpikes", &S::explodeOnSpikes);
    t.Field("respawn", &S::respawn);
    t.Field("jumpVolume", &S::jumpVolume);
    t.Field("footStepsVolume", &S::footStepsVolume);
    t.Field("landedVolume", &S::landedVolume);
    t.Field("fallingAttackVolume", &S::fallingAttackVolume);
    t.Field("hitGroundWithHeadVolume", &S::hitGroundWithHeadVolume);
    t.Field("playerHurtVolume", &S::playerHurtVolume);
    t.Field("playerHurtImpactVolume", &S::playerHurtImpactVolume);
    t.Field("pickedUpHealthVolume", &S::pickedUpHealthVolume);
    t.Field("pickUpVolume", &S::pickUpVolume);
    t.Field("explodeOnSpikesVolume", &S::explodeOnSpikesVolume);
    t.Field("respawnVolume", &S::respawnVolume);
    t.Field("footStepIndex", &S::footStepIndex);
    t.Field("timeLastPlayedClip", &S::timeLastPlayedClip);
    t.Field("pitchUpTime", &S::pitchUpTime);
    t.Field("currentPitch", &S::currentPitch);
    t.Op("Jump", &S::Jump);
    t.Op("Landed", &S::Landed);
    t.Op("FallingAttack", &S::FallingAttack);
    t.Op("HitGroundWithHead", &S::HitGroundWithHead);
    t.Op("PlayerHurt", &S::PlayerHurt);
    t.Op("ExplodeOnSpikes", &S::ExplodeOnSpikes);
    t.Op("Respawn", &S::Respawn);
    t.Op("Stop", &S::Stop);
    t.Op("PickedUpHealth", &S::PickedUpHealth);
    t.Op("FootStep", &S::FootStep);
}

// Every clip plays at its own volume field, so the mix is set in one place.
void PlayerSoundEffects::PlayAtPitch1(AudioClip* clip, float volume) {
    // Clears a pitch left on the source by a jump or a health pickup.
    soundEffectPlayer->SetPitch(1);
    soundEffectPlayer->PlayOneShot(clip, volume);
}

void PlayerSoundEffects::Jump() {
    soundEffectPlayer->SetPitch(Random::Range(0.9f, 1.1f));
    // The volume varies by 0.1 either way: a jumpVolume of 0.8 plays between 0.7 and 0.9.
    soundEffectPlayer->PlayOneShot(jump, Random::Range(jumpVolume - 0.1f, jumpVolume + 0.1f));
}

void PlayerSoundEffects::Landed() { PlayAtPitch1(landed, landedVolume); }

void PlayerSoundEffects::FallingAttack() { PlayAtPitch1(fallingAttack, fallingAttackVolume); }

void PlayerSoundEffects::HitGroundWithHead() {
    // Stopping has to come before the new one-shot, or it would cut that off too.
    if (soundEffectPlayer->isPlaying()) soundEffectPlayer->Stop();
    PlayAtPitch1(hitGroundWithHead, hitGroundWithHeadVolume);
}

void PlayerSoundEffects::PlayerHurt() {
    PlayAtPitch1(playerHurt, playerHurtVolume);
    // The impact plays along with the hurt clip, at the pitch of 1 just set.
    soundEffectPlayer->PlayOneShot(playerHurtImpact, playerHurtImpactVolume);
}

void PlayerSoundEffects::ExplodeOnSpikes() { PlayAtPitch1(explodeOnSpikes, explodeOnSpikesVolume); }

void PlayerSoundEffects::Respawn() { PlayAtPitch1(respawn, respawnVolume); }

// Both death routines call this before they take the hit, so sounds already in progress end there.
// The source's pitch is left as it is.
void PlayerSoundEffects::Stop() { soundEffectPlayer->Stop(); }

void PlayerSoundEffects::PickedUpHealth() {
    if (soundEffectPlayer->isPlaying()) soundEffectPlayer->Stop();
    // Two clips make up this sound: this one at normal pitch, then the health clip at the rising
    // pitch.
    PlayAtPitch1(pickUp, pickUpVolume);

    const float now = Time::timeSinceLevelLoad;
    // The gap must be taken before timeLastPlayedClip is overwritten, or it would come out as 0.
    // Pickups at 10 s and 12 s give a gap of 2, within the default pitchUpTime of 3. Before the
    // first pickup the time is 0, so that gap counts from the level's start.
    currentPitch = NextRisingPitch(currentPitch, now - timeLastPlayedClip, pitchUpTime);
    timeLastPlayedClip = now;
    // This pitch stays on the source until the next sound sets its own.
    soundEffectPlayer->SetPitch(currentPitch);
    soundEffectPlayer->PlayOneShot(pickedUpHealth, pickedUpHealthVolume);
}

}  // namespace nb
