#pragma once
// One falling gum drop of the boss's rain. It lights the warning marker under where it will
// land, bursts on touching anything (or on the hero's attack, or when its time runs out) and
// goes back to the spawner's pool.
#include "enemies/IHurtEnemy.h"
#include "platform/Physics.h"
#include "platform/Reflect.h"

namespace nb {

class AudioClip;
class AudioSource;
class ParticleSystem;

class GummyBearGumDrop : public Component, public IHurtEnemy {
    NB_COMPONENT(GummyBearGumDrop)
public:
    // Tuning (set in prefabs)
    AudioClip* gumDropExplode = nullptr;
    float gumDropExplodeVolume = 1;
    /// Ground layers for the marker's ray.
    LayerMask layer;

    // Parts (set in prefabs)
    /// Burst of 2 particles; lives outside the drop.
    Ref<ParticleSystem> gumDropEmitter;
    Ref<AudioSource> gumDropAudioSource;

    // Run time
    /// Seconds added to timeAlive for its life span; a negative value ends the drop on its
    /// next frame.
    float aliveTime = 0;
    /// The pool it returns to.
    Ref<GameObject> parent;
    Ref<Rigidbody2D> rb2d;
    /// Level time of its activation.
    float timeAlive = 0;
    /// Burst because its time ran out: the burst sounds at half volume.
    bool isSelfExplode = false;
    /// The marker lit below it while it falls.
    Ref<GameObject> dangerMarker;

    /// Bursts and goes back to the pool.
    void HurtEnemy() override;
    /// Bursts without going back to the pool.
    void Explode();
    void SetParent(GameObject* t) { parent = t; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void Burst(float volume);
};

}  // namespace nb
