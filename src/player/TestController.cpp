/*
 * Turns input into velocity once per frame and leaves movement and collisions to the physics
 * engine.
 */
#include "player/TestController.h"

#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "platform/World.h"

namespace nb {

NB_REGISTER(TestController, Component) {
    t.Requires<Rigidbody2D>();
    t.Field("speed", &TestController::speed);
    t.Field("jumpSpeed", &TestController::jumpSpeed);
}

void TestController::Awake() { body_ = GetComponent<Rigidbody2D>(); }

void TestController::Update() {
    const Input& input = gameObject()->world().input();
    // Starts from the current velocity so that the vertical part survives: writing 0 there would
    // cancel gravity and a running jump each frame.
    Vec2 v = body_->velocity();
    v.x = input.GetAxisRaw("Horizontal") * speed;
    if (input.GetButtonDown("Jump")) v.y = jumpSpeed;
    body_->SetVelocity(v);
}

}  // namespace nb
