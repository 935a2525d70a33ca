#pragma once
// A practice target for the dive: each hit shows its hit frame for a moment, plays its sound
// and counts. It never breaks. Like anything the attack can hit, touching it without
// attacking hurts the hero.
#include "enemies/IHurtEnemy.h"
#include "platform/Reflect.h"
#include "platform/Routine.h"

namespace nb {

class AudioClip;
class AudioSource;
class Sprite;
class SpriteRenderer;

class TrainingTarget : public Component, public IHurtEnemy {
    NB_COMPONENT(TrainingTarget)
public:
    // Tuning (set in prefabs)
    Sprite* idleSprite = nullptr;
    Sprite* hitSprite = nullptr;
    AudioClip* hitSound = nullptr;
    float hitSoundVolume = 1;
    /// Seconds the hit frame shows.
    float hitTime = 0.25f;

    // Parts (set in prefabs)
    Ref<SpriteRenderer> spriteRenderer;
    Ref<AudioSource> audioSource;

    // Run time
    /// Hits taken since the level started.
    int hits = 0;

    void HurtEnemy() override;

private:
    Routine ShowHit();
};

}  // namespace nb
