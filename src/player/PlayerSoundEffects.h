#pragma once
// Every hero sound, played as one-shots on one source.
#include <vector>

#include "platform/Reflect.h"

namespace nb {

class AudioClip;
class AudioSource;

class PlayerSoundEffects : public Component {
    NB_COMPONENT(PlayerSoundEffects)
public:
    // Tuning (set in prefabs)
    AudioClip* jump = nullptr;
    std::vector<AudioClip*> footSteps;
    AudioClip* landed = nullptr;
    AudioClip* fallingAttack = nullptr;
    AudioClip* hitGroundWithHead = nullptr;
    AudioClip* playerHurt = nullptr;
    AudioClip* playerHurtImpact = nullptr;
    AudioClip* pickedUpHealth = nullptr;
    AudioClip* pickUp = nullptr;
    AudioClip* explodeOnSpikes = nullptr;
    AudioClip* respawn = nullptr;
    float jumpVolume = 0;
    float footStepsVolume = 0;
    float landedVolume = 0;
    float fallingAttackVolume = 0;
    float hitGroundWithHeadVolume = 0;
    float playerHurtVolume = 0;
    float playerHurtImpactVolume = 0;
    float pickedUpHealthVolume = 0;
    float pickUpVolume = 0;
    float explodeOnSpikesVolume = 0;
    float respawnVolume = 0;

    // Parts (set in prefabs)
    Ref<AudioSource> soundEffectPlayer;

    // Run time
    int footStepIndex = 1;
    /// Level time of the last health pickup sound.
    float timeLastPlayedClip = 0;
    /// Seconds: pickups closer together than this rise in pitch.
    float pitchUpTime = 3;
    float currentPitch = 1;

    /// Random pitch in [0.9, 1.1], which stays until the next sound sets pitch 1.
    void Jump();
    void Landed();
    void FallingAttack();
    /// Cuts off whatever plays.
    void HitGroundWithHead();
    void PlayerHurt();
    void ExplodeOnSpikes();
    void Respawn();
    void Stop();
    /// Cuts off whatever plays; a chain of quick pickups rises in pitch.
    void PickedUpHealth();
    /// Footsteps are silent; the run clip's events make dust instead.
    void FootStep() {}

private:
    void PlayAtPitch1(AudioClip* clip, float volume);
};

}  // namespace nb
