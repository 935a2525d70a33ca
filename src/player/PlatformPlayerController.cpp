/*
 * Moves the hero by turning input and the ground sensor's flags into a velocity and a force.
 * Update refreshes the sensor, then settles landing, running, jumping, speed caps and slopes in
 * that order and writes the velocity at the end; a dive hands over to the attack component and
 * leaves early. The force waits in forceToAdd until FixedUpdate adds it, times the step, to the
 * velocity and clears it. Both sides share the jumped flag and the sensor's flags, which Update
 * also corrects.
 */
#include "player/PlatformPlayerController.h"

#include <cmath>

#include "common/Time.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "player/PlatformCollisionDectection.h"
#include "player/PlayerAttackState.h"
#include "player/PlayerMobileInput.h"
#include "player/PlayerState.h"

namespace nb {
namespace {

constexpr float kSteepSlopeDegrees = 30;
// Doubles as a marker: PressOntoSlopes knows that slope gravity is on by finding exactly this
// scale on the body.
constexpr float kSlopeGravityScale = 20;
constexpr float kLateJumpWindow = 0.5f;
constexpr float kAttackMinHeight = 0.85f;
constexpr float kJumpCut = 0.4f;
constexpr float kNudgeSpeed = 8;
constexpr float kEarlyJumpWindow = 0.1f;
constexpr float kTuningFrameRate = 60;

}  // namespace

NB_REGISTER(PlatformPlayerController, Component) {
    t.Requires<Rigidbody2D, PlatformCollisionDectection, PlayerMobileInput, PlayerAttackState,
               PlayerState>();
    t.Children(2);
    using C = PlatformPlayerController;
    t.Field("jumpForce", &C::jumpForce);
    t.Field("maxFallSpeed", &C::maxFallSpeed);
    t.Field("airTrim", &C::airTrim);
    t.Field("moveForce", &C::moveForce);
    t.Field("maxMoveSpeed", &C::maxMoveSpeed);
    t.Field("airControlForce", &C::airControlForce);
    t.Field("airControlMaxSpeed", &C::airControlMaxSpeed);
    t.Field("airXdampenUp", &C::airXdampenUp);
    t.Field("airXdampenDown", &C::airXdampenDown);
    t.Field("airControlFallingMultipier", &C::airControlFallingMultipier);
    t.Field("stuckOnSlopeForce", &C::stuckOnSlopeForce);
    t.Field("maxClimbSpeedSteep", &C::maxClimbSpeedSteep);
    t.Field("maxClimbSpeedFlatter", &C::maxClimbSpeedFlatter);
    t.Field("slopeDownForceXSteep", &C::slopeDownForceXSteep);
    t.Field("slopeDownForceYSteep", &C::slopeDownForceYSteep);
    t.Field("slopeDownForceYflatter", &C::slopeDownForceYflatter);
    t.Field("slopeDownForceXFlatter", &C::slopeDownForceXFlatter);
    t.Field("slopeDownMaxSpeedSteep", &C::slopeDownMaxSpeedSteep);
    t.Field("slopeDownMaxSpeedFlatter", &C::slopeDownMaxSpeedFlatter);
    t.Field("slopeSnapVelocityTrim", &C::slopeSnapVelocityTrim);
    t.Field("climbingSlopeJumpTrim", &C::climbingSlopeJumpTrim);
    t.Field("spriteRenderer", &C::spriteRenderer);
    t.Field("platformCollision", &C::platformCollision);
    t.Field("rb2d", &C::rb2d);
    t.Field("forceToAdd", &C::forceToAdd);
    t.Field("gravityScale", &C::gravityScale);
    t.Field("positionLastFrame", &C::positionLastFrame);
    t.Field("mobileInput", &C::mobileInput);
    t.Field("playerAttackState", &C::playerAttackState);
    t.Field("playerState", &C::playerState);
    t.Field("slopeTIme", &C::slopeTIme);
    t.Field("stuckLastFrame", &C::stuckLastFrame);
    t.Field("stuckThisFrame", &C::stuckThisFrame);
    t.Field("stuckCount", &C::stuckCount);
    t.Field("jumped", &C::jumped);
    t.Field("earlyJumpPressTime", &C::earlyJumpPressTime);
    t.Field("earlyJumpReleased", &C::earlyJumpReleased);
    t.Op("ResetJump", &C::ResetJump);
}

// Makes it look as if the hero had just left the ground: with jumped false and the air time at 0,
// a press in mid-air can pass as a late jump for about half a second, once the body no longer
// rises.
void PlatformPlayerController::ResetJump() {
    jumped = false;
    platformCollision->timeSinceGrounded = 0;
}

bool PlatformPlayerController::IsOnBoat() const { return platformCollision->isOnBoat; }

void PlatformPlayerController::Start() {
    rb2d = GetComponent<Rigidbody2D>();
    platformCollision = GetComponent<PlatformCollisionDectection>();
    mobileInput = GetComponent<PlayerMobileInput>();
    playerAttackState = GetComponent<PlayerAttackState>();
    playerState = GetComponent<PlayerState>();
    spriteRenderer = transform().GetChild(1);
    // This controller and the attack component take turns moving the hero; JumpOrAttack makes the
    // swap.
    playerAttackState->SetEnabled(false);
    // Read before any slope changes the body's scale; PressOntoSlopes returns to this value.
    gravityScale = rb2d->GetGravityScale();
}

// Fits a factor meant for one frame at 60 a second to this frame's length: 0.9 becomes 0.81 at 30
// frames a second and about 0.95 at 120. The factor must not be negative, since the exponent is
// rarely whole.
float PlatformPlayerController::PerFrame(float factor) {
    return std::pow(factor, Time::deltaTime * kTuningFrameRate);
}

// Exactly 30 degrees still counts as flatter; a normal of (0.6, 0.8) leans about 37 degrees and
// picks steep.
float PlatformPlayerController::SteepOr(float steep, float flatter) const {
    return AngleDeg(Vec2::Up(), platformCollision->slopeNormal) > kSteepSlopeDegrees ? steep
                                                                                     : flatter;
}

void PlatformPlayerController::Update() {
    PlatformCollisionDectection& d = *platformCollision;
    PlayerState& state = *playerState;
    const float dt = Time::deltaTime;
    steppedSinceFrame_ = false;

    // Must come first: the steps below read its flags, and it may stop the body at a wall before
    // the velocity is read.
    d.TestCollisionPoints();

    // Pushed out of a platform the hero is caught in, one unit per second.
    if (d.isStuck && state.playerAction != PlayerAction::Attack)
        transform().Translate(Vec3(d.DirectionToNearestPlatform() * -dt));

    // Landing. On the landing frame timeSinceGrounded still holds the time in the air, so a
    // head bump and a landing can both play the sound.
    if (d.isTopBlocked && d.timeSinceGrounded > 0.1f && d.isGrounded && !d.wasGroundedLastFrame)
        state.PlayerLandedThisFrame();
    if (d.isGrounded && !d.wasGroundedLastFrame) {
        if ((d.timeSinceGrounded > 0.1f || jumped) && !d.isInPlatform)
            state.PlayerLandedThisFrame();
        // Cleared on touching down, not whenever grounded: early in a jump the foot rays can still
        // reach the floor, and clearing then would forget the jump.
        jumped = false;
        earlyJumpReleased = false;
    } else if (d.isGrounded && state.playerAction == PlayerAction::Recover) {
        jumped = false;
    }

    state.playerDirection = PlayerDirection::Idle;
    // Overwritten only now, since the tests above need last frame's action.
    state.playerAction = d.isGrounded ? PlayerAction::Idle : PlayerAction::Falling;

    Vec2 velocity = rb2d->velocity();
    // Wipes downward speed while standing, so gravity does not build up from frame to frame; the
    // landing frame keeps it.
    if (d.isGrounded && d.wasGroundedLastFrame && velocity.y < 0) velocity.y = 0;

    const float h = mobileInput->Horizontal;
    if (h == 0) {
        if (d.isGrounded && d.wasGroundedLastFrame && !d.isOnSlope)
            velocity.x = 0;  // stop at once on flat ground
        else if (!d.isGrounded && velocity.y > 0)
            velocity.x *= PerFrame(airXdampenUp);
        else if (!d.isGrounded && velocity.y < 0)
            velocity.x *= PerFrame(airXdampenDown);
    } else {
        MoveHorizontally(h, velocity);
    }

    // After a dive the SetVelocity at the end must not run, or it would set the body moving again
    // that the attack has stopped.
    if (JumpOrAttack(velocity)) return;

    // Falling: capped, trimmed, and shown as a fall only well above the ground.
    if (!d.isGrounded && !d.isOnSlope && velocity.y < 0) {
        if (velocity.y < -maxFallSpeed) velocity.y = -maxFallSpeed;
        velocity.x *= PerFrame(airTrim);
        if (d.distanceFromGround > 0.5f)
            state.playerAction = PlayerAction::Falling;
        else if (d.isLandingOnSlope)
            state.playerAction = PlayerAction::SlidingDownSlope;
    }

    // Ground speed caps.
    if (d.isGrounded && !d.isOnSlope) {
        if (std::fabs(velocity.x) > maxMoveSpeed)
            velocity.x = velocity.x > 0 ? maxMoveSpeed : -maxMoveSpeed;
    } else if (d.isGrounded && d.climbingUpSlope && !jumped) {
        velocity = ClampLength(velocity, SteepOr(maxClimbSpeedSteep, maxClimbSpeedFlatter));
        if (velocity.Length() > 0) state.playerAction = PlayerAction::ClimbingUpSlope;
    }

    // Along the slope: a horizontal force keeps its sign, scaled by the slope direction's x.
    if (d.isOnSlope && !jumped) {
        const Vec2 n = forceToAdd.Normalized();
        const float m = forceToAdd.Length();
        // With slopeGroundDirection (0.8, -0.6) a push of (-100, 0) becomes (-80, 0).
        forceToAdd = {n.x * d.slopeGroundDirection.x * m, n.y * d.slopeGroundDirection.y * m};
    }
    // No push downhill; the slide does that.
    if (d.groundType == GroundType::SlopedSurface && !d.stuckOnSlope &&
        ((d.slopeDownDirectionRight && forceToAdd.x > 0) ||
         (!d.slopeDownDirectionRight && forceToAdd.x < 0)))
        forceToAdd.x = 0;

    // positionLastFrame is where the last physics step began. A body still there is not sliding,
    // so the flags are withdrawn before the pose and tilt are chosen.
    if (d.slidingDownSlope && Approx(rb2d->position(), positionLastFrame)) {
        d.slidingDownSlope = false;
        d.isOnSlope = false;
    }
    if (d.slidingDownSlope) {
        state.playerAction = PlayerAction::SlidingDownSlope;
        state.playerDirection = velocity.x < 0 ? PlayerDirection::Left : PlayerDirection::Right;
    }
    // A jump from the ground gets its upward speed only in the next physics step, so this pose can
    // appear a frame after the press.
    if (jumped && velocity.y > 0) state.playerAction = PlayerAction::Jump;

    slopeTIme = d.isOnSlope ? slopeTIme + dt : 0;
    // Brief slope contacts do not tilt the sprite: at 50 frames a second it turns on the third
    // frame, at 0.06 s.
    const bool tilt = d.isOnSlope && velocity.Length() > 0 && slopeTIme > 0.05f;
    spriteRenderer->SetUp(tilt ? d.slopeNormal : Vec2::Up());

    // Wall nudge: pushing into a step without moving lifts the hero over it.
    if (d.isGrounded && !jumped) {
        // The wall rays start at half height, so a lower step leaves both flags false while the
        // hero cannot advance.
        const bool pushing = h != 0 && !d.isLeftBlocked && !d.isRightBlocked;
        if (!pushing) stuckCount = 0;
        stuckThisFrame = pushing;
        if (pushing && stuckLastFrame && Approx(rb2d->position(), positionLastFrame)) {
            // At 0.02 s a frame the second frame without progress reaches 0.04 and, for h = 1,
            // shifts the body by (0.16, 0.16). The count returns to 0 when pushing ends.
            stuckCount += dt;
            if (stuckCount > 0.03f)
                rb2d->SetPosition(rb2d->position() + Vec2{h * kNudgeSpeed * dt, kNudgeSpeed * dt});
        }
    }

    PressOntoSlopes(velocity);
    stuckLastFrame = stuckThisFrame;
    rb2d->SetVelocity(velocity);
}

// Expects h other than 0. Builds forceToAdd.x in two steps: a bare direction, set only for h of
// exactly 1 or -1, then the factor for slope, ground or air. Turns and air caps act on the
// caller's velocity, which Update writes to the body later.
void PlatformPlayerController::MoveHorizontally(float h, Vec2& velocity) {
    PlatformCollisionDectection& d = *platformCollision;
    PlayerState& state = *playerState;

    // Pushing uphill against a slide: stuckOnSlope turns off the slide force in FixedUpdate and
    // selects stuckOnSlopeForce below.
    if (d.slidingDownSlope &&
        ((h < 0 && d.slopeDownDirectionRight) || (h > 0 && !d.slopeDownDirectionRight)))
        d.stuckOnSlope = true;
    // Instant turn on flat ground.
    if (d.isGrounded && d.wasGroundedLastFrame && h != velocity.Normalized().x && !d.isOnSlope &&
        velocity.y == 0)
        velocity.x = 0;

    // Blocked on that side: the force keeps what it held (0 after a physics step).
    if (h == -1 && !d.isLeftBlocked) {
        // Assigned, not added, so several frames before one physics step still end in a single
        // push.
        forceToAdd.x = -1;
        state.playerDirection = PlayerDirection::Left;
        if (d.isGrounded) state.playerAction = PlayerAction::Running;
    } else if (h == 1 && !d.isRightBlocked) {
        forceToAdd.x = 1;
        state.playerDirection = PlayerDirection::Right;
        if (d.isGrounded) state.playerAction = PlayerAction::Running;
    }

    if (d.isOnSlope && (d.stuckOnSlope || d.climbingUpSlope)) {
        forceToAdd.x *= stuckOnSlopeForce;
    } else if (d.isGrounded) {
        forceToAdd.x *= moveForce;
    } else if (!d.wasGroundedLastFrame && !d.isOnSlope && velocity.y != 0) {
        // Truly airborne: pressing against the motion first kills it.
        const bool reversing =
            (velocity.x > 0 && forceToAdd.x < 0) || (velocity.x < 0 && forceToAdd.x > 0);
        // The value of reversing was fixed before this zeroes the speed, so the falling multiplier
        // still applies.
        if (reversing && velocity.Length() > 1) velocity.x = 0;
        forceToAdd.x *= airControlForce;
        if (velocity.y < 0 && reversing) forceToAdd.x *= airControlFallingMultipier;
        if (velocity.x > airControlMaxSpeed) {
            forceToAdd.x = 0;
            velocity.x = airControlMaxSpeed;
            airCapped_ = true;
        }
        if (velocity.x < -airControlMaxSpeed) {
            forceToAdd.x = 0;
            velocity.x = -airControlMaxSpeed;
            airCapped_ = true;
        }
        // Frames faster than the tuning's: a cap reached since the last physics step holds
        // until the next, as it does at 60 a second, or the hero would fly faster.
        if (airCapped_ && Time::deltaTime < 1.0f / kTuningFrameRate) forceToAdd.x = 0;
    }
}

// Returns true only for a dive, after which Update must stop. A jump sets jumped and forceToAdd.y;
// the upward speed itself arrives with the next FixedUpdate.
bool PlatformPlayerController::JumpOrAttack(Vec2& velocity) {
    PlatformCollisionDectection& d = *platformCollision;
    const bool pressed = mobileInput->JumpPressed;
    const bool onGround = d.isGrounded || d.isOnSlope;
    const float now = Time::timeSinceLevelLoad;

    // A second press in the falling part of a jump, well above the ground, dives.
    if (pressed && jumped && !d.isGrounded && d.distanceFromGround > kAttackMinHeight) {
        // This frame's velocity goes in first: the attack stops the body when it starts.
        rb2d->SetVelocity(velocity);
        playerAttackState->SetEnabled(true);
        SetEnabled(false);
        playerState->playerAction = PlayerAction::Attack;
        return true;
    }

    // A press just before touchdown, too low to dive, jumps on landing.
    const bool early = !pressed && onGround && now - earlyJumpPressTime <= kEarlyJumpWindow;
    bool jumpedNow = false;
    // A press on the ground always counts, however long the fall before it.
    if (jumped || onGround || d.timeSinceGrounded <= kLateJumpWindow || velocity.y > 0) {
        if ((pressed || early) && !d.isTopBlocked) {
            if (onGround) {
                // On the landing frame the body may still be falling; the jump starts afresh.
                if (d.isGrounded && velocity.y < 0) velocity.y = 0;
                forceToAdd.y = jumpForce;
                playerState->PlayerJumpParticles();
                jumped = jumpedNow = true;
            } else if (!jumped && d.timeSinceGrounded < kLateJumpWindow && velocity.y <= 0) {
                // A late jump after walking off an edge: full height, no dust.
                velocity.y = 0;
                jumped = jumpedNow = true;
                forceToAdd.y = jumpForce;
            }
        } else if (!pressed && (mobileInput->JumpReleased || earlyJumpReleased) && !d.isGrounded &&
                   !d.isOnSlope && !d.wasGroundedLastFrame && velocity.y > 0) {
            // Letting go while rising shortens the jump: 10 units a second become 4. The ground
            // tests delay the cut until the hero has left the floor.
            velocity.y *= kJumpCut;
            earlyJumpReleased = false;
        }
    }

    if (jumpedNow) {
        // The button may already be up when an early press takes effect. The flag remembers that,
        // so the cut still follows once the hero is clear of the ground.
        earlyJumpReleased = early && !mobileInput->isJumpDown;
        // Spends the remembered press, so it cannot start a second jump.
        earlyJumpPressTime = -99999;
    } else if (pressed && !onGround) {
        earlyJumpPressTime = now;
    }
    return false;
}

// Turns on strong gravity just above a slope and later restores the normal scale. Update calls it
// just before writing the velocity, which it may clamp.
void PlatformPlayerController::PressOntoSlopes(Vec2& velocity) {
    PlatformCollisionDectection& d = *platformCollision;
    PlayerState& state = *playerState;

    // A jump is left alone: the slope gravity would eat its force.
    if (!jumped && !d.isGrounded && d.isLandingOnSlope && d.distanceFromGround < 0.5f &&
        state.playerAction != PlayerAction::Attack) {
        rb2d->SetGravityScale(kSlopeGravityScale);
        if (d.wasGroundedLastFrame) {
            // Ran off onto a slope below: pressed down onto it at once.
            forceToAdd = {0, -500};
            spriteRenderer->SetUp(d.slopeNormal);
            state.playerAction = PlayerAction::SlidingDownSlope;
            velocity = ClampLength(velocity, maxClimbSpeedFlatter);
        }
        return;
    }
    const bool slopeGravity = rb2d->GetGravityScale() == kSlopeGravityScale;
    // Normal gravity returns for a jump, a climb, a hero stuck on a slope, or flat ground. The
    // last case waits if the hero touches down after 0.01 to 0.1 s in the air with part of the
    // foot not over flat ground, so a short skip keeps the pull. IsGroundNormalUp casts its rays
    // only when the earlier cases fail.
    const bool restore = (slopeGravity && jumped) ||
                         (slopeGravity && !jumped && d.climbingUpSlope) || d.stuckOnSlope ||
                         (slopeGravity && d.groundType == GroundType::FlatSurface &&
                          !(!d.IsGroundNormalUp() && d.timeSinceGrounded > 0.01f &&
                            d.timeSinceGrounded < 0.1f && !jumped && !d.climbingUpSlope));
    if (restore) rb2d->SetGravityScale(gravityScale);
}

// Otherwise the first step after re-enabling could reuse an old frameForceX_ instead of its own
// force.
void PlatformPlayerController::OnDisable() { steppedSinceFrame_ = false; }

void PlatformPlayerController::FixedUpdate() {
    const PlatformCollisionDectection& d = *platformCollision;
    const float step = Time::fixedDeltaTime;
    const bool steep = AngleDeg(Vec2::Up(), d.slopeNormal) > kSteepSlopeDegrees;
    const Vec2 position = rb2d->position();
    Vec2 velocity = rb2d->velocity();
    // With two steps between frames, the first clears forceToAdd, so the second takes the sideways
    // push from frameForceX_; long frames lose no acceleration. The vertical part is not repeated,
    // so a jump force acts once.
    if (steppedSinceFrame_)
        forceToAdd.x = frameForceX_;
    else
        frameForceX_ = forceToAdd.x;
    steppedSinceFrame_ = true;

    // Snap onto a steep slope about to be landed on, unless in a jump.
    if (!jumped && d.isLandingOnSlope && d.distanceFromGround < 0.5f && !d.isOnSlope && steep) {
        forceToAdd = {};
        velocity *= slopeSnapVelocityTrim;
    }

    if (d.slidingDownSlope && !d.stuckOnSlope && !Approx(position, positionLastFrame)) {
        const float cap = steep ? slopeDownMaxSpeedSteep : slopeDownMaxSpeedFlatter;
        const float forceX = steep ? slopeDownForceXSteep : slopeDownForceXFlatter;
        const float forceY = steep ? slopeDownForceYSteep : slopeDownForceYflatter;
        const float speed = velocity.Length();
        // Below the cap the slide force replaces whatever Update asked for. Above it the force is
        // dropped and the speed clamped; exactly at the cap Update's force passes through.
        if (speed < cap && !jumped) {
            const float s = d.slopeDownDirectionRight ? -1.0f : 1.0f;
            forceToAdd = {s * d.slopeGroundDirection.x * forceX, -forceY};
        } else if (speed > cap && !jumped) {
            forceToAdd = {};
            velocity = ClampLength(velocity, cap);
        }
    }

    if (d.climbingUpSlope && (velocity.Length() > maxClimbSpeedSteep || jumped)) {
        if (jumped) {
            // With jumpForce 600 and a trim of 0.8 the whole force, sideways part included, is
            // held to a length of 480.
            forceToAdd = ClampLength(forceToAdd, jumpForce * climbingSlopeJumpTrim);
            velocity += forceToAdd * step;
        } else {
            velocity += forceToAdd * step;
            velocity = ClampLength(velocity, steep ? maxClimbSpeedSteep : maxClimbSpeedFlatter);
        }
        // Already applied above; left in place it would count twice in the common step below.
        forceToAdd = {};
    }

    // The force works as an acceleration, without mass: 600 over a step of 0.02 s adds 12 units a
    // second. Take-off speed therefore changes with the fixed step.
    velocity += forceToAdd * step;
    forceToAdd = {};
    airCapped_ = false;
    // Taken before this step moves the body, so a later comparison shows whether the step got it
    // anywhere.
    positionLastFrame = position;
    rb2d->SetVelocity(velocity);
}

}  // namespace nb
