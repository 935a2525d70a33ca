#pragma once
// The sweet shifter's answer to the hero's attack: one hit beats it.
#include "enemies/IHurtEnemy.h"
#include "platform/Reflect.h"

namespace nb {

class AudioClip;
class AudioSource;
class CongratulationsEnemyHit;
class ParticleSystem;

class SweetShifterHurt : public Component, public IHurtEnemy {
    NB_COMPONENT(SweetShifterHurt)
public:
    // Tuning (set in prefabs)
    int particleCount = 0;
    AudioClip* deathSound = nullptr;
    float deathSoundVolume = 1;

    // Parts (set in prefabs)
    /// Outside the sweet shifter, so that the burst and the sound outlast it.
    Ref<ParticleSystem> sweetShifterParticleSystem;
    Ref<AudioSource> enemyAudioSource;
    Ref<CongratulationsEnemyHit> congratulationsEnemyHit;

    void HurtEnemy() override;
};

}  // namespace nb
