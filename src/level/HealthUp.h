#pragma once
// The toothpaste dispenser. The hero squeezes it by attacking it; each squeeze throws out the
// first of its tubes (its child objects that are tubes) and springs back, until the last tube has gone and
// it stays down for good. The animation calls FinishedSqeezing at the end of the squeeze and
// ReadyToSqeeze at the end of the spring-back.
#include "common/Vec.h"
#include "platform/Reflect.h"

namespace nb {

class Animator;
class AudioClip;
class HealthUpToothPaste;
class AudioSource;
struct Collision2D;

class HealthUp : public Component {
    NB_COMPONENT(HealthUp)
public:
    // Tuning (set in prefabs)
    /// Seconds after the dispensing sound before it springs back.
    float waitSeconds = 0;
    /// Opposite corners of the box the throw impulse (mass × units/s) is drawn from.
    Vec2 force_one;
    Vec2 force_two;
    AudioClip* dispensorSound = nullptr;
    float dispensorSoundVolume = 1;
    Ref<AudioSource> generalAudioSource;

    // Run time
    /// Taken from its own object when it starts; bools "sqeezeDown" and "sqeezeUp".
    Ref<Animator> animator;
    /// A squeeze is under way (and stays set once the dispenser is empty).
    bool isSqeezed = false;

    /// End of the squeeze: throws the first tube, if there is one left.
    void FinishedSqeezing();
    /// End of the spring-back: ready for the next squeeze.
    void ReadyToSqeeze();

    void Start() override;
    /// The attacking hero squeezes it; any other contact changes nothing.
    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    /// The dispensing sound, a pause, then the spring-back while tubes are left.
    Routine WaitForUnsqeeze();
    /// The first child that is a tube, or null when none is left.
    HealthUpToothPaste* NextTube() const;
};

}  // namespace nb
