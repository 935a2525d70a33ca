#pragma once
// What the hero's attack reaches on the flying saucer: one hit beats it (a burst, its death
// sound, one kill counted), and once beaten it stays off whenever its part of the level is
// switched on again.
#include "enemies/IHurtEnemy.h"
#include "platform/Reflect.h"

namespace nb {

class AudioClip;
class AudioSource;
class CongratulationsEnemyHit;
class ParticleSystem;

class FlyingSaucerHurt : public Component, public IHurtEnemy {
    NB_COMPONENT(FlyingSaucerHurt)
public:
    // Tuning (set in prefabs)
    int particleCount = 0;
    AudioClip* flyingSaucerDeathClip = nullptr;
    float deathSoundVolume = 1;

    // Parts (set in prefabs)
    /// Lives outside the saucer, so the burst outlasts it.
    Ref<ParticleSystem> flyingSaucerParticleSystem;
    /// Lives outside the saucer, like the emitter.
    Ref<AudioSource> flyingSaucerAudioSouce;
    Ref<CongratulationsEnemyHit> congratulationsEnemyHit;

    // Run time
    /// Its first activation has not been seen yet.
    bool firstTimeActive = true;
    bool beenKilled = false;

    void HurtEnemy() override;
    /// A beaten saucer switches itself straight off again.
    void OnEnable() override;
};

}  // namespace nb
