#pragma once
// The hero's head-first dive, switched on by the controller on a second jump press.
// For now it hands control straight back; the dive comes with the attack work.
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
    Rigidbody2D* rb2d = nullptr;
    PlatformPlayerController* playerController = nullptr;
    PlatformCollisionDectection* platformCollisionDectection = nullptr;
    PlayerState* playerState = nullptr;
    CameraShake* cameraShake = nullptr;
    PlayerSoundEffects* playerSoundEffects = nullptr;
    Collider2D* playerHitBox = nullptr;
    Collider2D* playerAttackCollider = nullptr;
    ParticleSystem* playerGroudSmashParticles = nullptr;
    /// Taken before the first frame once invincibility exists; not registered until then.
    PlayerInvinceble* playerInvinceble = nullptr;
    float gravityScale = 0;
    float forceToAdd = 0;
    float hangTime = 0;
    float maxFallSpeed = 0;
    float fallForce = 0;
    float recoverTime = 0;
    float flipTime = 0;
    Vec3 groundSmashParticleOffset;

    void OnEnable() override;
    void Update() override;
};

}  // namespace nb
