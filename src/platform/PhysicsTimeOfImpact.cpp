// Box2D sweeps every dynamic body against the ground after each step to find times of impact,
// also the many that rest on it, where it finds none: in a crowd that sweep costs more than
// the rest of the step. A contact that touched in this step's solve already keeps its bodies
// apart, so it is left out of the sweep unless a body moves fast, is a bullet or asks for it.
// Contacts that do not touch yet (a body in flight towards a floor or a wall) keep the sweep.
#include "platform/PhysicsImpl.h"

namespace nb {
namespace {
// Per step, a quarter of a tile: slower bodies cannot pass a tile's edge they already touch.
constexpr float kFastStep = 0.25f;

bool WantsEverySweep(b2Body* body) {
    if (body->GetType() != b2_dynamicBody) return false;
    if (body->IsBullet()) return true;
    const auto* rb = reinterpret_cast<const Rigidbody2D*>(body->GetUserData().pointer);
    return rb && rb->continuous;
}
}  // namespace

void Physics::Impl::PostSolve(b2Contact* contact, const b2ContactImpulse*) {
    // Box2D enables every contact again before the next solve; until then only the sweep of
    // this step reads the flag.
    b2Body* a = contact->GetFixtureA()->GetBody();
    b2Body* b = contact->GetFixtureB()->GetBody();
    if (WantsEverySweep(a) || WantsEverySweep(b)) return;
    b2Vec2 relative = b->GetLinearVelocity() - a->GetLinearVelocity();
    if (relative.LengthSquared() * stepDt * stepDt > kFastStep * kFastStep) return;
    contact->SetEnabled(false);
}

}  // namespace nb
