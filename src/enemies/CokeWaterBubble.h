#pragma once
// A vent's one bubble: hidden at rest, grown by its vent, rises for about a second and pops,
// or pops at once when anything enters it. It hurts the hero by touch; the hero's attack
// reaches it but does nothing.
#include "common/Vec.h"
#include "enemies/IHurtEnemy.h"
#include "platform/Reflect.h"

namespace nb {

class Animator;
class AudioClip;
class AudioSource;
class Collider2D;
class CokeWaterBubbleSpawner;
class Rigidbody2D;
class SpriteRenderer;

class CokeWaterBubble : public Component, public IHurtEnemy {
    NB_COMPONENT(CokeWaterBubble)
public:
    // Tuning (set in prefabs)
    /// Rest position relative to the parent object, units.
    Vec3 offset;
    /// Start of the rise.
    AudioClip* cokeWaterSpawnAudioClip = nullptr;
    AudioClip* cokeWaterPopAudioClip = nullptr;

    // Parts (set in prefabs)
    /// Triggers "Spawn" and "Pop"; the growing clip ends with FinishedSpawn, the popping
    /// clip with FinishedPop.
    Ref<Animator> animator;
    /// The bubble's trigger area, on only while it rises.
    Ref<Collider2D> bubbleCollider;
    Ref<Rigidbody2D> rb2d;
    /// Hidden between bubbles.
    Ref<SpriteRenderer> spriteRenderer;
    Ref<AudioSource> cokeWaterbubbleAudioSource;

    // Run time
    /// The vent that grew it, told when it pops.
    Ref<CokeWaterBubbleSpawner> parentSpawner;

    /// Grows the bubble for `spawner`.
    void Spawn(CokeWaterBubbleSpawner* spawner);
    /// Stops it where it is and plays the pop; the vent may grow the next one.
    void Pop();
    /// End of the growing clip: the bubble starts to rise and can be touched.
    void FinishedSpawn();
    /// End of the popping clip: the splash, then back to rest, hidden.
    void FinishedPop();
    /// The attack passes through a bubble; touching it pops it through its own trigger.
    void HurtEnemy() override {}

    void OnTriggerEnter2D(Collider2D* other) override;

    /// Rises at 3 units per second for 0.7 to 1.3 seconds, then pops.
    Routine Moving();
};

}  // namespace nb
