#pragma once
// The spraying cola pipe: sprays in a fixed rhythm for as long as it is active. The spray
// clip calls the sound, droplet and end operations below; sounds play only while the pipe
// is on screen, the spray itself goes on off screen too.
#include "common/Vec.h"
#include "platform/Reflect.h"

namespace nb {

class Animator;
class AudioClip;
class AudioSource;
class Collider2D;
class ParticleSystem;
class Sprite;
class SpriteRenderer;

class CokePipeAnimation : public Component {
    NB_COMPONENT(CokePipeAnimation)
public:
    // Tuning (set in prefabs)
    /// Units from the pipe's position to where the droplets appear.
    Vec3 spawnParticlesPosition;
    /// Seconds before the first spray after the pipe becomes active.
    float startDelay = 0;
    /// Seconds between the end of one spray and the next.
    float waitTime = 0;
    /// Added to waitTime so that neighbouring pipes run out of step.
    float offSet = 0;
    AudioClip* startClip = nullptr;
    AudioClip* endClip = nullptr;

    // Parts (set in prefabs)
    Ref<ParticleSystem> cokeParticles;
    /// Has the trigger "ShootCoke" and the spray state "CokeWaterPipe".
    Ref<Animator> cokeAnimator;
    Ref<SpriteRenderer> spriteRenderer;
    /// The spray's hurting area; the spray clip switches it on and off.
    Ref<Collider2D> pipeCollider;
    Ref<AudioSource> pipeAudioSource;

    // Run time
    /// The pipe's resting sprite, shown again when it is switched off.
    Sprite* startingSprite = nullptr;

    void Start() override;
    void OnEnable() override;
    /// Back to the resting sprite with the spray area off (its sequences stop with it).
    void OnDisable() override;

    // Spray clip events.
    void PlayStartAudio();
    void PlayEndAudio();
    void EmitCokeParticles();
    void FinishedAnimation();

    /// Waits startDelay, then sprays.
    Routine DelayStart();
    /// Waits waitTime + offSet, then sprays again.
    Routine Wait();
    /// A short random wait, then a few droplets at the nozzle.
    Routine EmitParticles();

private:
    void Spray();
    void PlayIfVisible(AudioClip* clip);
};

}  // namespace nb
