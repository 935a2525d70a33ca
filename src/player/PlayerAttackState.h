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
    Ref<Rigidbody2D> rb2d;
    Ref<PlatformPlayerController> playerController;
    Ref<PlatformCollisionDectection> platformCollisionDectection;
    Ref<PlayerState> playerState;
    Ref<CameraShake> cameraShake;
    Ref<PlayerSoundEffects> playerSoundEffects;
    Ref<Collider2D> playerHitBox;
    Ref<Collider2D> playerAttackCollider;
    Ref<ParticleSystem> playerGroudSmashParticles;
    /// Taken before the first frame.
    Ref<PlayerInvinceble> playerInvinceble;
    /// The body's gravity scale when the attack began.
    float gravityScale = 0;
    /// Downward speed added every physics step (not scaled by the step length).
    float forceToAdd = 0;
    float hangTime = 0;
    float maxFallSpeed = 0;
    float fallForce = 0;
    float recoverTime = 0;
    float flipTime = 0;
    Vec3 groundSmashParticleOffset;

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;

private:
    Routine Attack();
};

}  // namespace nb
