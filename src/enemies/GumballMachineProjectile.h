#pragma once
// One gumball of a machine's pool. Launched, it flies straight at a steady speed, flickering
// through its sprites, and bursts when it meets a platform, touches the hero or is hit by the
// attack (which counts no kill); one that stays off screen for over a second goes quietly.
// Either way it goes back, switched off, to the machine's ready group.
#include <vector>

#include "common/Vec.h"
#include "enemies/IHurtEnemy.h"
#include "platform/Reflect.h"
#include "platform/Routine.h"
#include "platform/Types.h"

namespace nb {

class AudioClip;
class AudioSource;
class ParticleSystem;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;

class GumballMachineProjectile : public Component, public IHurtEnemy {
    NB_COMPONENT(GumballMachineProjectile)
public:
    // Tuning (set in prefabs)
    /// Speed factor: the gumball flies at |direction| x speed x the physics step's length.
    float speed = 195;
    /// Flicker frames in rows of four alternatives.
    std::vector<Sprite*> sprites;
    /// What stops a gumball.
    LayerMask platformLayer;
    AudioClip* gumballParticleHitSound = nullptr;
    float gumBallParticleHitVolume = 1;

    // Parts (set in prefabs)
    Ref<ParticleSystem> gumBallprojectileEmitter;
    /// Plays the burst sound; lives outside the gumball.
    Ref<AudioSource> gumballParticleAudioSource;

    // Run time
    Ref<Rigidbody2D> rb2d;
    Ref<SpriteRenderer> spriteRenderer;
    /// direction x speed, set at launch.
    Vec2 force;
    /// It must burst.
    bool isDead = false;
    /// The burst has been handled.
    bool playingIsDead = false;
    /// The group it returns to: the machine's ready group.
    Ref<GameObject> resetParent;
    /// The off-screen timer is running.
    bool isCountingVisible = false;
    /// The burst goes at hitPoint rather than at the gumball.
    bool useHitPoint = false;
    /// Where it met a platform.
    Vec3 hitPoint;

    /// Launches it from `parent`'s position along `direction`; it returns to `parent`.
    void Fire(Vec2 direction, GameObject* parent);
    /// The attack bursts it.
    void HurtEnemy() override;

    void Start() override;
    /// The off-screen timer stops with it; it starts afresh once the gumball is back on.
    void OnDisable() override;
    /// Stops at a platform just ahead; keeps the velocity at force x the step's length.
    void FixedUpdate() override;
    /// Handles a burst; starts the off-screen timer when it leaves the screen.
    void Update() override;
    /// Touching the hero bursts it.
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void TakeParts();
    /// Back into the ready group, switched off.
    void ReturnToPool();
    Routine SwapSprite();
    Routine VisibleCount();
};

}  // namespace nb
