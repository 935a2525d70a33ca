#pragma once
// The area around a lost baby tooth: while something is inside, the tooth sobs in threes
// with a few tears. Which colliders reach it is up to the physics layers of the scene.
#include "platform/Reflect.h"

namespace nb {

class AudioClip;
class AudioSource;
class Collider2D;
class ParticleSystem;

class BabyTeethCryTrigger : public Component {
    NB_COMPONENT(BabyTeethCryTrigger)
public:
    // Tuning (set in prefabs)
    AudioClip* cryingClip = nullptr;
    float cryingVolume = 1;
    /// Each sob's pitch is drawn within 0.2 of this.
    float cryingPitch = 1;

    // Parts (set in prefabs)
    /// Lives outside the area, so that the last sob is not cut off when the area goes.
    Ref<AudioSource> cryingAudioSource;
    /// Tears; moved to the area's position.
    Ref<ParticleSystem> cryingEmitter;

    /// The tooth has been found: no more sobbing, and the area goes off.
    void PickedUp();

    /// Anything entering starts a crying sequence; anything leaving stops them all.
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

private:
    /// Three sobs a second apart, a pause, and again, until stopped.
    Routine Cry();
    void Sob();
};

}  // namespace nb
