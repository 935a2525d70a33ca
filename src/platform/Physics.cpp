/*
 * Owns the Box2D world, keeps the table of which layers collide, and runs the fixed step that ties
 * game objects to their bodies. A step copies object poses into bodies, applies collected forces
 * and kinematic moves, lets Box2D solve, copies poses back and then delivers events. The Impl
 * object is both contact listener and contact filter of the world and holds the lists of bodies
 * and colliders that the step walks.
 */
#include "platform/Physics.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/PhysicsImpl.h"

namespace nb {
namespace {
// Makes nearly axis-aligned normals exact, so 0.9999999 becomes 1 and code can compare components
// directly.
float SnapUnit(float v) {
    constexpr float kEps = 1e-6f;
    if (std::fabs(v) < kEps) return 0.0f;
    if (std::fabs(v - 1.0f) < kEps) return 1.0f;
    if (std::fabs(v + 1.0f) < kEps) return -1.0f;
    return v;
}
// Guards both the array indexing and the shifts by layer, since a 32-bit mask has no bit beyond
// 31.
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }
}  // namespace

Vec2 SnapNormal(b2Vec2 n) { return {SnapUnit(n.x), SnapUnit(n.y)}; }

GameObject* RaycastHit2D::object() const {
    if (!collider) return nullptr;
    Rigidbody2D* rb = collider->attachedRigidbody();
    return rb ? rb->gameObject() : collider->gameObject();
}

Physics::Impl::Impl(Physics& owner) : physics(owner) {
    layerNames[0] = "Default";
    masks.fill(0xFFFFFFFFu);
    bodies.reserve(256);
    colliders.reserve(1024);
    events.reserve(256);
    pairs.reserve(256);
    oneWays.reserve(64);
    kinematicPairs.reserve(64);
    kinematicScratch.reserve(64);
    stayScratch.reserve(256);
    castHits.reserve(64);
}

bool Physics::Impl::LayersCollide(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (masks[a] >> b) & 1u;
}

Physics::Physics()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      impl_(std::make_unique<Impl>(*this)) {
    world_->SetContactListener(impl_.get());
    world_->SetContactFilter(impl_.get());
    // A platform that vanishes or moves away must never leave a sleeping body in the air.
    world_->SetAllowSleeping(false);
}

// Destroying the world frees its bodies and fixtures, so the components only drop their pointers
// here.
Physics::~Physics() {
    // Components may outlive the service; they must not reach into a freed world.
    for (Collider2D* c : impl_->colliders) {
        c->physics_ = nullptr;
        c->fixtures_.clear();
        c->ownBody_ = nullptr;
        c->rigidbody_ = nullptr;
        c->built_ = false;
        c->parked_ = false;
    }
    for (Rigidbody2D* rb : impl_->bodies) {
        rb->physics_ = nullptr;
        rb->body_ = nullptr;
    }
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
}

Vec2 Physics::gravity() const { return FromB2(world_->GetGravity()); }
void Physics::SetGravity(Vec2 g) { world_->SetGravity(ToB2(g)); }

void Physics::SetLayerName(int layer, std::string name) {
    if (ValidLayer(layer)) impl_->layerNames[layer] = std::move(name);
}

int Physics::LayerFromName(const std::string& name) const {
    // Unnamed layers hold empty names, so an empty search would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (impl_->layerNames[i] == name) return i;
    return -1;
}

const std::string& Physics::LayerName(int layer) const {
    static const std::string none;
    return ValidLayer(layer) ? impl_->layerNames[layer] : none;
}

// Sets both directions so the matrix stays symmetric: for layers 3 and 5, masks[3] changes bit 5
// and masks[5] changes bit 3. Built colliders then refresh their filters; an unchanged pair
// returns early and skips that work.
void Physics::SetLayersCollide(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b) || LayersCollide(a, b) == collide) return;
    if (collide) {
        impl_->masks[a] |= 1u << b;
        impl_->masks[b] |= 1u << a;
    } else {
        impl_->masks[a] &= ~(1u << b);
        impl_->masks[b] &= ~(1u << a);
    }
    for (Collider2D* c : impl_->colliders)
        if (c->built_) c->ApplyFilter();
}

bool Physics::LayersCollide(int a, int b) const { return impl_->LayersCollide(a, b); }

LayerMask Physics::CollisionMask(int layer) const {
    return {ValidLayer(layer) ? impl_->masks[layer] : 0u};
}

void Physics::Step(World& world, float dt) {
    Impl& impl = *impl_;
    impl.stepDt = dt;
    ++impl.stepIndex;

    // Bodies and colliders take their objects' transforms (and fields written directly).
    for (size_t i = 0; i < impl.bodies.size(); ++i) {
        Rigidbody2D* rb = impl.bodies[i];
        if (!rb->body_ || !rb->body_->IsEnabled()) continue;
        rb->SyncSettings();
        rb->PullTransform();
    }
    for (size_t i = 0; i < impl.colliders.size(); ++i)
        if (impl.colliders[i]->built_) impl.colliders[i]->SyncWithObject();

    // Forces of the last frame act in this step only; a kinematic move reaches its target.
    for (Rigidbody2D* rb : impl.bodies) {
        b2Body* body = rb->body_;
        if (!body || !body->IsEnabled()) continue;
        if (rb->pendingForce_ != Vec2{}) body->ApplyForceToCenter(ToB2(rb->pendingForce_), true);
        // Cleared once handed over, or the force would act again in the next step. A disabled body
        // is skipped above and keeps its pending force.
        rb->pendingForce_ = {};
        if (rb->hasMoveTarget_ && dt > 0) {
            rb->velocityBeforeMove_ = FromB2(body->GetLinearVelocity());
            // The move is made through velocity, so the body sweeps to its target and meets
            // contacts on the way: 0.5 units in a 0.02 s step needs 25 units per second.
            body->SetLinearVelocity(ToB2((rb->moveTarget_ - FromB2(body->GetPosition())) / dt));
        }
    }

    world_->Step(dt, 8, 3);

    for (Rigidbody2D* rb : impl.bodies) {
        b2Body* body = rb->body_;
        if (!body || !body->IsEnabled()) continue;
        if (rb->hasMoveTarget_) {
            rb->hasMoveTarget_ = false;
            // A dynamic body gets its earlier velocity back and stays where the solver left it,
            // perhaps short of the target if blocked. Other types stop and are placed exactly on
            // the target, which removes rounding error. With a zero dt no earlier velocity was
            // saved, so dynamic bodies take that branch too.
            if (body->GetType() == b2_dynamicBody && dt > 0) {
                body->SetLinearVelocity(ToB2(rb->velocityBeforeMove_));
            } else {
                body->SetLinearVelocity({0, 0});
                body->SetTransform(ToB2(rb->moveTarget_), body->GetAngle());
            }
        }
        rb->PushTransform();
    }

    // Box2D makes no contacts between two bodies that are both non-dynamic, so those trigger
    // overlaps need a scan of their own. Delivery comes last, when the world is no longer locked
    // by its step and objects already have their new poses.
    impl.ScanKinematicTriggers();
    impl.Deliver();
}

}  // namespace nb
