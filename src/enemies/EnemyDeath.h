#pragma once
// The death of an ordinary enemy, once the caller has marked it beaten: a burst where it
// stood, its death sound, one kill on the level's counter, and the enemy switched off. The
// emitter and the audio source live outside the enemy, so both outlast it.

namespace nb {

class AudioClip;
class AudioSource;
class CongratulationsEnemyHit;
class GameObject;
class ParticleSystem;

struct EnemyDeath {
    ParticleSystem* particles = nullptr;
    int particleCount = 0;
    AudioSource* audioSource = nullptr;
    AudioClip* sound = nullptr;
    float soundVolume = 1;
    CongratulationsEnemyHit* counter = nullptr;

    /// Moves the emitter to `enemy`, emits, plays the sound once, counts the kill, then
    /// switches `enemy` off.
    void Play(GameObject& enemy) const;
};

}  // namespace nb
