#pragma once
// The hero's head-first dive, switched on by the controller on a second jump press: the hero
// hangs still for a moment, plunges at a capped speed until it lands, smashes the ground
// (particles, sound, camera shake, the attack collider), recovers and gives control back.
// Switching it off stops the dive where it is.
#include "common/Vec.h"
#include "platform/Reflect.h"

namespace nb {

class CameraShake;
class Collider2D;
class ParticleSystem;
class PlatformCollisionDectection;
class PlatformPlayerController;
class PlayerInvinceble;
class PlayerSoundEffects;
class PlayerState;
class Rigidbody2D;

class PlayerAttackState : public Component {
    NB_COMPONENT(PlayerAttackState)
public:
    // Tuning (set in prefabs)
    /// Seconds held still in the air before the dive.
    float hangTime = 0;
    float maxFallSpeed = 0;  ///< units/s, the dive's speed cap
    /// Downward speed in units/s added every physics step of the dive.
    float fallForce = 0;
    /// Seconds held still after the smash.
    float recoverTime = 0;
    /// Seconds of the recovery pose before control comes back.
    float flipTime = 0;
    /// From the hero to the smash particles, units.
    Vec3 groundSmashParticleOffset;

    // Parts (set in prefabs)
    Ref<Rigidbody2D> rb2d;
    Ref<PlatformPlayerController> playerController;
    Ref<PlatformCollisionDectection> platformCollisionDectection;
    Ref<PlayerState> playerState;
    Ref<CameraShake> cameraShake;
    Ref<PlayerSoundEffects> playerSoundEffects;
    Ref<Collider2D> playerHitBox;
    Ref<Collider2D> playerAttackCollider;
    Ref<ParticleSystem> playerGroudSmashParticles;

    // Run time
    /// Taken before the first frame.
    Ref<PlayerInvinceble> playerInvinceble;
    /// The body's gravity scale when the attack began.
    float gravityScale = 0;
    /// Downward speed added every physics step (not scaled by the step length).
    float forceToAdd = 0;

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;

private:
    Routine Attack();
};

}  // namespace nb
