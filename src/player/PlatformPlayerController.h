#pragma once
// Shapes the hero's movement every frame from the input and the ground sensor: sets the
// body's velocity for stops, caps and damping, and collects a force that the next physics
// step adds (velocity += forceToAdd × step). Hands over to the attack on a second jump press.
#include "common/Vec.h"
#include "platform/Reflect.h"

namespace nb {

class PlatformCollisionDectection;
class PlayerAttackState;
class PlayerMobileInput;
class PlayerState;
class Rigidbody2D;

class PlatformPlayerController : public Component {
    NB_COMPONENT(PlatformPlayerController)
public:
    // Tuning (set in prefabs). Forces are accelerations in units/s², added over each
    // physics step; "steep" is a slope of more than 30°.
    float jumpForce = 0;        ///< units/s², given for a single physics step
    float maxFallSpeed = 0;     ///< units/s
    float airTrim = 0;          ///< per-frame factor at 60 fps on the sideways speed while falling
    float moveForce = 0;        ///< units/s² on the ground
    float maxMoveSpeed = 0;     ///< units/s on flat ground
    float airControlForce = 0;  ///< units/s² while airborne
    float airControlMaxSpeed = 0;  ///< units/s
    float airXdampenUp = 0;        ///< per-frame factor at 60 fps with no sideways input, rising
    float airXdampenDown = 0;      ///< per-frame factor at 60 fps with no sideways input, falling
    float airControlFallingMultipier = 0;  ///< factor on the air force when turning while falling
    float stuckOnSlopeForce = 0;           ///< units/s² while climbing a slope or pushing up one
    float maxClimbSpeedSteep = 0;          ///< units/s
    float maxClimbSpeedFlatter = 0;        ///< units/s
    float slopeDownForceXSteep = 0;        ///< units/s² along the slope while sliding down
    float slopeDownForceYSteep = 0;        ///< units/s² downwards while sliding down
    float slopeDownForceYflatter = 0;      ///< units/s² downwards while sliding down
    float slopeDownForceXFlatter = 0;      ///< units/s² along the slope while sliding down
    float slopeDownMaxSpeedSteep = 0;      ///< units/s
    float slopeDownMaxSpeedFlatter = 0;    ///< units/s
    float slopeSnapVelocityTrim = 0;  ///< factor on the velocity each step of a steep-slope snap
    float climbingSlopeJumpTrim = 0;  ///< fraction of jumpForce left for a jump off a climb

    // Run time
    /// The sprite holder (child 1), tilted on slopes.
    Ref<Transform> spriteRenderer;
    Ref<PlatformCollisionDectection> platformCollision;
    Ref<Rigidbody2D> rb2d;
    /// Collected per frame; added to the velocity and cleared in the next physics step.
    Vec2 forceToAdd;
    /// The body's gravity scale when the controller started; restored after slope snapping.
    float gravityScale = 0;
    Vec2 positionLastFrame;
    Ref<PlayerMobileInput> mobileInput;
    Ref<PlayerAttackState> playerAttackState;
    Ref<PlayerState> playerState;
    float slopeTIme = 0;
    bool stuckLastFrame = false;
    bool stuckThisFrame = false;
    float stuckCount = 0;
    /// In a jump started by the jump button (read by the hurt reaction).
    bool jumped = false;
    /// Level time of the last jump press in the air that neither jumped nor dived: a landing
    /// up to 0.1 s later jumps for it.
    float earlyJumpPressTime = -99999;
    /// That press was let go before the landing: its jump is cut as soon as it rises.
    bool earlyJumpReleased = false;

    void ResetJump();
    bool IsOnBoat() const;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    /// Whatever the force held is left for the first step after it is switched on again.
    void OnDisable() override;

private:
    /// Air damping and trims are given per frame at 60 frames per second.
    static float PerFrame(float factor);
    void MoveHorizontally(float h, Vec2& velocity);
    /// Returns true when the attack took over.
    bool JumpOrAttack(Vec2& velocity);
    void PressOntoSlopes(Vec2& velocity);
    float SteepOr(float steep, float flatter) const;

    // The horizontal force of the last frame, given to every physics step until the next
    // frame, so that frames slower than the steps push as hard as fast ones.
    float frameForceX_ = 0;
    bool steppedSinceFrame_ = false;
    bool airCapped_ = false;  // the air speed cap was met since the last physics step
};

}  // namespace nb
