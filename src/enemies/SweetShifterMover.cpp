/*
 * Drives a pacing, hopping walker from five ray probes. Update reads the probes, settles whether
 * it stands, flies or has landed, turns it at ledges and walls and picks forceToAdd; FixedUpdate
 * turns that into a capped velocity. Jumps come from the JumpTime coroutine when jumpBySelf is
 * set, otherwise from the group calling Jump. A turn starts the Wait coroutine, whose isWaiting
 * flag suspends walking until waitTime is over. isPaused also stops the walking but leaves the
 * probes running, so that landings are still seen.
 */
#include "enemies/SweetShifterMover.h"

#include "common/Time.h"
#include "enemies/SweetShifterGroup.h"
#include "enemies/WalkerProbes.h"
#include "platform/Animator.h"
#include "platform/Register.h"

namespace nb {
namespace {

// The side rays start at the collider's edge, so this whole length lies outside the body.
constexpr float kWallRay = 0.28f;

}  // namespace

NB_REGISTER(SweetShifterMover, Component) {
    t.Requires<Rigidbody2D, Collider2D, Animator>();
    using M = SweetShifterMover;
    t.Field("platformLayer", &M::platformLayer);
    t.Field("maxMoveSpeed", &M::maxMoveSpeed);
    t.Field("maxMoveForce", &M::maxMoveForce);
    t.Field("JumpForceHigh", &M::JumpForceHigh);
    t.Field("JumpForceLow", &M::JumpForceLow);
    t.Field("JumpForceSwithch", &M::JumpForceSwithch);
    t.Field("waitTime", &M::waitTime);
    t.Field("jumpTime", &M::jumpTime);
    t.Field("jumpBySelf", &M::jumpBySelf);
    t.Field("isGrounded", &M::isGrounded);
    t.Field("wasGroundedLastFrame", &M::wasGroundedLastFrame);
    t.Field("isWaiting", &M::isWaiting);
    t.Field("isPaused", &M::isPaused);
    t.Field("colliderBody", &M::colliderBody);
    t.Field("rb2d", &M::rb2d);
    t.Field("animator", &M::animator);
    t.Field("bottomLeft", &M::bottomLeft);
    t.Field("bottomRight", &M::bottomRight);
    t.Field("bottomMiddle", &M::bottomMiddle);
    t.Field("left", &M::left);
    t.Field("right", &M::right);
    t.Field("isMoveingRight", &M::isMoveingRight);
    t.Field("forceToAdd", &M::forceToAdd);
    t.Field("jumped", &M::jumped);
    t.Field("parent", &M::parent);
    t.Field("JumpForceCount", &M::JumpForceCount);
    t.Field("firstTimeActive", &M::firstTimeActive);
    t.Field("beenKilled", &M::beenKilled);
    t.Op("Jump", &M::Jump);
    t.Op("DoWait", &M::DoWait);
    t.Op("BeenKilled", &M::BeenKilled);
    t.Op("ResetHasBeenKilled", &M::ResetHasBeenKilled);
}

void SweetShifterMover::Start() {
    rb2d = GetComponent<Rigidbody2D>();
    colliderBody = GetComponent<Collider2D>();
    animator = GetComponent<Animator>();
    isMoveingRight = false;
    jumped = false;
    isPaused = false;
    hits = {};
    JumpForceCount = 0;
    if (jumpBySelf) jumpTimeSequence = StartCoroutine(JumpTime());
}

void SweetShifterMover::SetPartent(SweetShifterGroup* groupParent) { parent = groupParent; }

void SweetShifterMover::OnEnable() {
    // The first enabling leaves the jump timer to Start; starting it here as well would run two.
    if (firstTimeActive) {
        firstTimeActive = false;
        return;
    }
    // Beaten enemies stay beaten when their part of the level comes back.
    if (beenKilled) {
        gameObject()->SetActive(false);
        return;
    }
    // Switching off stopped the own jump timer; a lone one would never jump again.
    if (jumpBySelf) jumpTimeSequence = StartCoroutine(JumpTime());
}

void SweetShifterMover::OnDisable() {
    // Switching off cuts a pause short; left set, it would hold this one (and its group) still
    // for good.
    if (!isWaiting) return;
    isWaiting = false;
    if (jumpBySelf) {
        isPaused = false;
        animator->SetBool("isWaiting", false);
    }
}

bool SweetShifterMover::Flat(int hit) const { return Approx(hits[hit].normal, Vec2::Up()); }

void SweetShifterMover::Update() {
    wasGroundedLastFrame = isGrounded;
    // A pause that catches it in mid-jump does not skip the rest, or the landing would go unseen.
    if (isWaiting && !jumped) return;
    if (jumped) {
        forceToAdd = {0, 0};
        rb2d->SetVelocity({0, rb2d->velocity().y});
    }

    CastWalkerProbes(*this, kWallRay);

    bool walking = true;
    const bool anyFlat = Flat(0) || Flat(1) || Flat(2);
    // Just after take-off the 0.1 ground rays still hit, so only a full stop in both axes counts
    // as landed.
    const bool atRest = rb2d->velocity().SqrLength() == 0;
    if (!hits[0] && !hits[1] && !hits[2]) {
        animator->SetBool("isJumping", true);
        animator->SetBool("isRunning", false);
        animator->SetBool("isWaiting", false);
        isGrounded = false;
        walking = false;
    } else {
        if (anyFlat && jumped && atRest && !wasGroundedLastFrame) {
            // Landed.
            isGrounded = true;
            jumped = false;
            if (isPaused) animator->SetBool("isWaiting", true);
            animator->SetBool("isRunning", true);
            animator->SetBool("isJumping", false);
        } else if (!isGrounded && anyFlat && !jumped && atRest) {
            // Ground reached without a jump, as on first settling or after a fall.
            isGrounded = true;
            animator->SetBool("isRunning", true);
            animator->SetBool("isJumping", false);
            animator->SetBool("isWaiting", false);
        }
        walking = isGrounded;
    }

    if (walking && !jumped) {
        // The two ledge thresholds differ: walking left it turns at any speed, walking right
        // only when faster than 1.
        const float vx = rb2d->velocity().x;
        // The direction test stops a second turn at the same ledge: once it heads right, the
        // missing left corner no longer turns it.
        if (!Flat(0)) {
            if (vx < 1 && !isMoveingRight) Turn(true);
        } else if (!Flat(1)) {
            if (vx > 1 && isMoveingRight) Turn(false);
        } else if (!Flat(2)) {
            if (vx < 1 && !isMoveingRight)
                Turn(true);
            else if (vx > 1 && isMoveingRight)
                Turn(false);
        }
        if (Approx(hits[3].normal, Vec2::Right()) && !isMoveingRight) Turn(true);
        if (Approx(hits[4].normal, Vec2::Left()) && isMoveingRight) Turn(false);
    }

    // FixedUpdate wipes the force while it is held or in the air, so from a standstill it is set
    // again here.
    if (rb2d->velocity().x == 0 && !jumped && !isPaused)
        forceToAdd = {isMoveingRight ? maxMoveForce : -maxMoveForce, 0};
}

void SweetShifterMover::Turn(bool toRight) {
    rb2d->SetVelocity({0, 0});
    isMoveingRight = toRight;
    StartCoroutine(Wait(false));
    forceToAdd = {toRight ? maxMoveForce : -maxMoveForce, 0};
}

void SweetShifterMover::FixedUpdate() {
    if (isWaiting) return;
    Vec2 v = rb2d->velocity();
    if (!isGrounded) {
        forceToAdd.x = 0;
        v.x = 0;
    }
    if (isPaused) {
        forceToAdd.x = 0;
        v.x = 0;
    } else {
        v += forceToAdd * Time::fixedDeltaTime;
    }
    // The cap covers the whole vector, so during a jump it would cut the upward speed to walking
    // speed.
    if (!jumped) v = ClampLength(v, maxMoveSpeed);
    rb2d->SetVelocity(v);
}

void SweetShifterMover::JumpWithStrength() {
    ++JumpForceCount;
    float strength = JumpForceLow;
    // With JumpForceSwithch 2 the count runs 1, 2, 3: two low jumps, then a high one and back to
    // 0. With 0 every jump is high.
    if (JumpForceCount > JumpForceSwithch) {
        strength = JumpForceHigh;
        JumpForceCount = 0;
    }
    rb2d->SetVelocity({0, 0});
    rb2d->SetVelocity({0, strength});
}

void SweetShifterMover::Jump() {
    if (isWaiting) return;
    jumped = true;
    // Cleared at once, so that the group's wait for landings cannot count it before it has left
    // the ground.
    isGrounded = false;
    JumpWithStrength();
}

void SweetShifterMover::SetIsPaused(bool value) {
    isPaused = value;
    // The group may call this before Start has fetched the animator.
    if (!animator) animator = GetComponent<Animator>();
    animator->SetBool("isWaiting", value);
}

Routine SweetShifterMover::JumpTime() {
    float counter = 0;
    for (;;) {
        if (isGrounded) counter += Time::deltaTime;
        if (counter > jumpTime) {
            counter = 0;
            // isGrounded stays set until Update finds all three ground rays empty.
            jumped = true;
            JumpWithStrength();
        }
        co_await WaitFrame{};
    }
}

Routine SweetShifterMover::Wait(bool parentCall) {
    const float start = Time::timeSinceLevelLoad;
    isWaiting = true;
    // The pause holds it where it stands: a member paused by its group still walks at full
    // speed, and nothing on the frictionless ground would stop it.
    rb2d->SetVelocity({0, rb2d->velocity().y});
    // A member's turn pauses the rest of its group as well.
    if (!jumpBySelf && !parentCall && parent) parent->IsWaiting(this);
    if (jumpBySelf) {
        animator->SetBool("isWaiting", true);
        isPaused = true;
        // The timer is stopped here and started afresh after the pause, so a full jumpTime on the
        // ground lies between the pause and the next jump.
        StopCoroutine(jumpTimeSequence);
    }
    for (;;) {
        if (Time::timeSinceLevelLoad - start >= waitTime) {
            isWaiting = false;
            if (jumpBySelf) {
                animator->SetBool("isWaiting", false);
                isPaused = false;
                jumpTimeSequence = StartCoroutine(JumpTime());
            }
            co_await WaitFrame{};
            co_return;
        }
        co_await WaitFrame{};
    }
}

// The true marks the pause as the group's, so it is not reported back; otherwise members would
// pause each other without end.
void SweetShifterMover::DoWait() { StartCoroutine(Wait(true)); }

}  // namespace nb
