#pragma once
// Breaks a breakable block when anything enters its breaking trigger (which is only on once
// the hero attacks on the block): the break sound (not restarted while it still plays, so
// blocks breaking together sound once), a puff of crumbs, and the block's parent object off
// for the rest of the scene.
#include "platform/Reflect.h"

namespace nb {

class AudioClip;
class AudioSource;
class Collider2D;
class ParticleSystem;

class BreakableBlock : public Component {
    NB_COMPONENT(BreakableBlock)
public:
    // Tuning (set in prefabs)
    AudioClip* breakAudio = nullptr;
    float breakAudioVolume = 1;

    // Parts (set in prefabs)
    Ref<ParticleSystem> breakableGroundEmitter;
    Ref<AudioSource> generalAudioSoure;

    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace nb
