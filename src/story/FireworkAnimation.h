#pragma once
// One rocket of the party: a trail while it flies, then a bang and a burst.
#include <string_view>

#include "platform/Reflect.h"

namespace nb {

class Animator;
class AudioClip;
class AudioSource;
class ParticleSystem;

class FireworkAnimation : public Component {
    NB_COMPONENT(FireworkAnimation)
public:
    // Tuning (set in prefabs)
    AudioClip* bang = nullptr;
    float pitch = 1;

    // Parts (set in prefabs)
    /// The rocket's flight; its clip calls StartSubParticles at the burst.
    Ref<Animator> fireworkAnimator;
    Ref<ParticleSystem> fireworkParticles;
    Ref<ParticleSystem> subParticles;
    Ref<AudioSource> fireworksAudioSource;

    /// Lights the trail and flies the rocket along the flight `trigger` names.
    void StartFireWork(std::string_view trigger);
    /// The burst: the trail stops, the bang sounds, the sparks fly.
    void StartSubParticles();
};

}  // namespace nb
