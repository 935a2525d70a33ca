// Rigidbody2D: one Box2D body per component, kept in step with its object's transform.
#include <algorithm>

#include "platform/PhysicsImpl.h"
#include "platform/Register.h"
#include "platform/World.h"

namespace nb {

// Copies the component's settings onto a b2Body that is made on first need, and carries pose
// changes both ways between transform and body. PullTransform moves the body when the transform
// differs from the pose last synced; PushTransform moves the transform when the body's own pose
// has changed. Both then record the poses of both sides, so that neither takes the other's write
// for a new change. SyncSettings, PullTransform and PushTransform use body_ unchecked, so
// EnsureBody must have run before them.
NB_REGISTER(Rigidbody2D, Component) {
    t.Field("bodyType", &Rigidbody2D::bodyType);
    t.Field("gravityScale", &Rigidbody2D::gravityScale);
    t.Field("mass", &Rigidbody2D::mass);
    t.Field("linearDrag", &Rigidbody2D::linearDrag);
    t.Field("fixedRotation", &Rigidbody2D::fixedRotation);
    t.Field("bullet", &Rigidbody2D::bullet);
    t.Field("continuous", &Rigidbody2D::continuous);
}

namespace {
// A value other than Kinematic or Static gives a dynamic body, so the result is valid for Box2D
// whatever the field holds.
b2BodyType BodyTypeOf(BodyType t) {
    switch (t) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
}  // namespace

// Returns at once when the body exists, so the setters can call it without knowing whether Awake
// has run. Fields changed before the first call are already in the new body.
void Rigidbody2D::EnsureBody() {
    if (body_) return;
    physics_ = &gameObject()->world().physics();
    Vec3 p = transform().position();
    float angle = transform().rotation();
    b2BodyDef def;
    def.type = BodyTypeOf(bodyType);
    def.position = {p.x, p.y};
    def.angle = angle * kDegToRad;
    def.gravityScale = gravityScale;
    def.linearDamping = linearDrag;
    def.fixedRotation = fixedRotation;
    def.bullet = bullet;
    def.enabled = false;  // OnEnable brings it in
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = physics_->world_->CreateBody(&def);
    physics_->impl_->bodies.push_back(this);
    // Both sides start in step. The body's pose is read back from Box2D because PushTransform
    // compares it exactly.
    lastSynced_ = p.xy();
    lastSyncedAngle_ = angle;
    lastBodyPos_ = FromB2(body_->GetPosition());
    lastBodyAngle_ = body_->GetAngle();
    ApplyMass();
}

// Scales the mass data that the fixtures give to the wanted mass. ResetMassData comes first so
// that repeated calls start from the densities again. With fixtures giving mass 4 and inertia 8, a
// wanted mass of 2 yields 8 * (2 / 4) = 4.
void Rigidbody2D::ApplyMass() {
    if (!body_) return;
    body_->ResetMassData();
    if (body_->GetType() != b2_dynamicBody) return;
    b2MassData md;
    body_->GetMassData(&md);
    float m = mass > 0 ? mass : 1.0f;
    md.I = md.mass > 0 ? md.I * (m / md.mass) : 0.0f;
    md.mass = m;
    body_->SetMassData(&md);
}

void Rigidbody2D::SyncSettings() {
    b2BodyType type = BodyTypeOf(bodyType);
    // SetType, like SetFixedRotation below, makes Box2D recompute the mass from the fixtures, so
    // ApplyMass has to follow.
    if (body_->GetType() != type) {
        body_->SetType(type);
        ApplyMass();
    }
    if (body_->GetGravityScale() != gravityScale) body_->SetGravityScale(gravityScale);
    if (body_->GetLinearDamping() != linearDrag) body_->SetLinearDamping(linearDrag);
    if (body_->IsBullet() != bullet) body_->SetBullet(bullet);
    if (body_->IsFixedRotation() != fixedRotation) {
        body_->SetFixedRotation(fixedRotation);
        ApplyMass();
    }
    // Uses the same fallback to 1 as ApplyMass; otherwise a mass of 0 would look changed on each
    // call.
    if (type == b2_dynamicBody && body_->GetMass() != (mass > 0 ? mass : 1.0f)) ApplyMass();
}

void Rigidbody2D::PullTransform(bool force) {
    Vec3 p = transform().position();
    float angle = transform().rotation();
    // The comparison is exact and leaves out z, so a change of depth alone does not touch the
    // body.
    if (!force && p.xy() == lastSynced_ && angle == lastSyncedAngle_) return;
    body_->SetTransform({p.x, p.y}, angle * kDegToRad);
    lastSynced_ = p.xy();
    lastSyncedAngle_ = angle;
    lastBodyPos_ = FromB2(body_->GetPosition());
    lastBodyAngle_ = body_->GetAngle();
}

void Rigidbody2D::PushTransform() {
    Vec2 p = FromB2(body_->GetPosition());
    float angle = body_->GetAngle();
    bool moved = p != lastBodyPos_, turned = angle != lastBodyAngle_;
    if (!moved && !turned) return;  // untouched objects keep their exact local values
    if (moved) transform().SetPosition({p.x, p.y, transform().position().z});
    if (turned) transform().SetRotation(angle * kRadToDeg);
    lastBodyPos_ = p;
    lastBodyAngle_ = angle;
    // Read back instead of copied from p: if the transform returns a slightly rounded value,
    // PullTransform must not see that as a move.
    lastSynced_ = transform().position().xy();
    lastSyncedAngle_ = transform().rotation();
}

void Rigidbody2D::UpdateEnabled() {
    if (!body_) return;
    bool on = simulated_ && isActiveAndEnabled();
    if (body_->IsEnabled() == on) return;
    if (on) PullTransform(true);  // the object may have moved while its body was out
    // Enabling creates the broad-phase proxies at the body's current pose, which is why the pull
    // comes first.
    body_->SetEnabled(on);
}

void Rigidbody2D::Awake() { EnsureBody(); }

void Rigidbody2D::OnEnable() {
    EnsureBody();
    UpdateEnabled();
}

// Works only if isActiveAndEnabled() is already false at this point; otherwise the body stays in
// the simulation.
void Rigidbody2D::OnDisable() { UpdateEnabled(); }

Rigidbody2D::~Rigidbody2D() {
    if (!body_ || !physics_) return;
    Physics::Impl& impl = *physics_->impl_;
    // Colliders on this body fall back to bodies of their own in the next step.
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) impl.ForgetFixture(f);
    // Links are cut before DestroyBody, because its EndContact calls reach PairEnded, which copies
    // rigidbody_ into new events.
    for (Collider2D* c : impl.colliders)
        if (c->rigidbody_ == this ||
            (!c->fixtures_.empty() && c->fixtures_[0]->GetBody() == body_)) {
            c->fixtures_.clear();
            c->rigidbody_ = nullptr;
        }
    // Follows the ForgetFixture loop, whose PairEnded calls may have buffered events that name
    // this body.
    impl.ForgetBody(this);
    impl.bodies.erase(std::find(impl.bodies.begin(), impl.bodies.end(), this));
    physics_->world_->DestroyBody(body_);
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : Vec2{}; }

void Rigidbody2D::SetVelocity(Vec2 v) {
    EnsureBody();
    body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    EnsureBody();
    body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

// An impulse changes the velocity at once and wakes the body; other forces add up in
// pendingForce_.
void Rigidbody2D::AddForce(Vec2 force, ForceMode mode) {
    EnsureBody();
    if (!body_->IsEnabled()) return;  // a body out of the simulation takes no force
    if (mode == ForceMode::Impulse)
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        pendingForce_ += force;
}

Vec2 Rigidbody2D::position() const {
    return body_ ? FromB2(body_->GetPosition()) : transform().position().xy();
}

// Moves both sides and records the result for both, so neither sync direction sees a change. The
// velocity, the body's angle and the transform's z stay.
void Rigidbody2D::SetPosition(Vec2 p) {
    EnsureBody();
    body_->SetTransform(ToB2(p), body_->GetAngle());
    transform().SetPosition({p.x, p.y, transform().position().z});
    lastSynced_ = transform().position().xy();
    lastSyncedAngle_ = transform().rotation();
    lastBodyPos_ = p;
    lastBodyAngle_ = body_->GetAngle();
}

// Stores the target without moving anything; a later call replaces an earlier target.
void Rigidbody2D::MovePosition(Vec2 p) {
    hasMoveTarget_ = true;
    moveTarget_ = p;
}

void Rigidbody2D::SetGravityScale(float g) {
    gravityScale = g;
    if (body_) body_->SetGravityScale(g);
}

void Rigidbody2D::SetBodyType(BodyType t) {
    bodyType = t;
    // Without a body the field is enough, since EnsureBody reads it.
    if (!body_ || body_->GetType() == BodyTypeOf(t)) return;
    body_->SetType(BodyTypeOf(t));
    ApplyMass();
}

void Rigidbody2D::SetSimulated(bool on) {
    simulated_ = on;
    UpdateEnabled();
}

}  // namespace nb
