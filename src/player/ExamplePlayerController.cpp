/*
 * Turns input into the velocity the base class moves by. CalculateVelocity reads the ground and
 * slide state left by the physics steps, writes a jump straight into m_velocity and hands
 * horizontal motion over as m_targetVelocity. Jumping is settled before sliding, so a jump ends
 * the slide in the same frame.
 */
#include "player/ExamplePlayerController.h"

#include "common/Time.h"
#include "platform/Input.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/World.h"

namespace nb {
namespace {
constexpr float kFacingSpeed = 0.1f;
}  // namespace

NB_REGISTER(ExamplePlayerController, PhysicsObject) {
    using C = ExamplePlayerController;
    t.Field("jumpSpeed", &C::jumpSpeed);
    t.Field("delayedJumpTime", &C::delayedJumpTime);
    t.Field("runSpeed", &C::runSpeed);
    t.Field("slideModifier", &C::slideModifier);
    t.Field("timeSliding", &C::timeSliding);
}

void ExamplePlayerController::Awake() {
    PhysicsObject::Awake();
    sprite_ = GetComponent<SpriteRenderer>();
}

void ExamplePlayerController::CalculateVelocity() {
    const Input& input = gameObject()->world().input();
    const float now = Time::timeSinceLevelLoad;
    const bool late = m_isGroundedTrueTime + delayedJumpTime - now > 0 && !m_isGrounded;
    const bool grounded = m_isGrounded;
    if (m_velocity.y > m_groundNormal.y && grounded) m_isSliding = false;

    const bool jumpReleased = input.GetButtonUp("Jump");
    if ((late || grounded) && input.GetButtonDown("Jump")) {
        m_isSliding = false;
        // Closes the late-jump window: at level time 5 with a delay of 0.2, 0 + 0.2 - 5 is
        // negative, so a second press in the air is refused.
        m_isGroundedTrueTime = 0;
        m_velocity.y = jumpSpeed;
    } else if (!m_isGrounded && jumpReleased) {
        // Letting go in the air cuts a rising jump and ends a slide.
        if (m_velocity.y > 0) m_velocity.y *= 0.5f;
        m_isSliding = false;
    }

    const float h = input.GetAxisRaw("Horizontal");
    Vec2 move{h * runSpeed, 0};
    float limit = runSpeed;
    // Only a full push against the slide resets it: 1 * -1 is -1, while half an axis gives -0.5
    // and slides on.
    if (!m_isSliding || h * m_slideDir.x == -1) {
        timeSliding = 0;
    } else {
        timeSliding += Time::deltaTime;
        float s = m_slideDir.x;
        // Without input the slide gathers speed: at modifier 2, 0.25 s gives half of s and so run
        // speed; from 0.5 s the limit holds it at twice that.
        if (h == 0) s *= timeSliding * slideModifier;
        if (timeSliding > 0) {
            move = {s * runSpeed * slideModifier, 0};
            limit = runSpeed * slideModifier;
        } else {
            move = {s * runSpeed, 0};
        }
    }
    m_targetVelocity = move.Length() > limit ? move.Normalized() * limit : move;

    if (sprite_ && m_targetVelocity.x < -kFacingSpeed) sprite_->flipX = true;
    if (sprite_ && m_targetVelocity.x > kFacingSpeed) sprite_->flipX = false;
}

}  // namespace nb
