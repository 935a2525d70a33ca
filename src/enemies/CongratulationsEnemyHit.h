#pragma once
// The level's kill counter: every beaten enemy comes through here. It plays the reward sound,
// whose pitch climbs while kills follow each other quickly, and pushes the count to the HUD.
#include "platform/Reflect.h"

namespace nb {

class AudioClip;
class AudioSource;
class GameInfo;

class CongratulationsEnemyHit : public Component {
    NB_COMPONENT(CongratulationsEnemyHit)
public:
    // Tuning (set in prefabs)
    AudioClip* congratulationsSound = nullptr;
    float congratulationsSoundVolume = 1;
    /// Seconds: a kill sooner than this after the last reward sound raises the pitch.
    float pitchUpTime = 1;

    // Parts (set in prefabs)
    Ref<AudioSource> audioSource;
    Ref<GameInfo> gameInfo;

    // Run time
    /// Enemies beaten in this level so far (the exit door reads it).
    int totalEnemiesHit = 0;
    /// Level time of the last reward sound.
    float timeLastPlayedClip = 0;
    float currentPitch = 1;

    void Start() override;
    /// Counts one beaten enemy: reward sound at the climbing pitch, new count to the HUD.
    void PlayCongratulationsSound();
    /// The reward sound once at the source's current pitch; counts nothing.
    void PlayCongratulationsSoundOneShot();
};

}  // namespace nb
