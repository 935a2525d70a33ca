#pragma once
// A bare test mover for a dynamic body: the "Horizontal" axis sets its sideways speed and the
// "Jump" button gives it an upward speed. Not part of the game; the sandbox uses it to
// compare the engine's own collisions with the kinematic body's sweeps.
#include "platform/Reflect.h"

namespace nb {

class Rigidbody2D;

class TestController : public Component {
    NB_COMPONENT(TestController)
public:
    /// Units per second.
    float speed = 5;
    /// Upward speed a jump starts with, units/s.
    float jumpSpeed = 8;

    void Awake() override;
    void Update() override;

private:
    Ref<Rigidbody2D> body_;
};

}  // namespace nb
