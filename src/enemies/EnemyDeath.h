#pragma once
// The death of an ordinary enemy, once the caller has marked it beaten: a burst where it
// stood, its death sound, one kill on the level's counter, and the enemy switched off. The
// emitter and the audio source live outside the enemy, so both outlast it.

#include "platform/Ref.h"

namespace nb {

class AudioClip;
class AudioSource;
class CongratulationsEnemyHit;
class GameObject;
class ParticleSystem;

struct EnemyDeath {
    Ref<ParticleSystem> particles;
    int particleCount = 0;
    Ref<AudioSource> audioSource;
    AudioClip* sound = nullptr;
    float soundVolume = 1;
    Ref<CongratulationsEnemyHit> counter;

    /// Moves the emitter to `enemy`, emits, plays the sound once, counts the kill, then
    /// switches `enemy` off.
    void Play(GameObject& enemy) const;
};

}  // namespace nb
