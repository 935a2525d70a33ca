#pragma once
// One drop of a dripping pipe: from release the physics moves it; it bursts on its first
// solid contact with anything and goes back to its pool. The hero's attack cannot touch it
// (it has no IHurtEnemy), so it hurts whoever it meets.
#include "platform/Reflect.h"

namespace nb {

class AudioClip;
class AudioSource;
class ParticleSystem;
class Rigidbody2D;

class CokePipeBullet : public Component {
    NB_COMPONENT(CokePipeBullet)
public:
    // Tuning (set in prefabs)
    AudioClip* spawn = nullptr;
    AudioClip* pop = nullptr;

    // Parts (set in prefabs)
    Ref<Rigidbody2D> rb2d;
    /// Burst emitter; it lives outside the bullet so the burst outlasts the bullet.
    Ref<ParticleSystem> cokeParticles;
    /// The pool group the bullet returns to.
    Ref<Transform> parent;
    /// A source that stays active while the bullet is off, so the pop is heard out.
    Ref<AudioSource> cokebulletAudioSource;

    /// Released: at rest, with the release sound.
    void OnEnable() override;
    /// Bursts and returns to the pool, whatever it touched.
    void OnCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace nb
