#pragma once
// A keyboard-or-gamepad character on the kinematic body: runs by the "Horizontal" axis, jumps
// by the "Jump" button (also shortly after leaving ground; letting go early cuts the jump),
// and slides down slopes in the body's slide band unless pushed against.
#include "player/PhysicsObject.h"

namespace nb {

class SpriteRenderer;

class ExamplePlayerController : public PhysicsObject {
    NB_COMPONENT(ExamplePlayerController)
public:
    // Tuning (set in prefabs)
    /// Upward speed given by a jump, units/s.
    float jumpSpeed = 0;
    /// Seconds after leaving ground during which a jump is still taken.
    float delayedJumpTime = 0;
    /// Units per second.
    float runSpeed = 0;
    /// Speed multiplier while sliding.
    float slideModifier = 0;

    // Run time
    /// Seconds spent sliding without pushing against the slide.
    float timeSliding = 0;

    void CalculateVelocity() override;
    void Awake() override;

private:
    Ref<SpriteRenderer> sprite_;
};

}  // namespace nb
