// Collider2D: fixtures on the nearest Rigidbody2D up the hierarchy, or on a static body of
// its own; kept in step with re-parenting, moves, scale, layer and field changes.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/PhysicsImpl.h"
#include "platform/Register.h"
#include "platform/World.h"

namespace nb {

// Turns a collider's shape into Box2D fixtures and reuses them where it can when something
// changes. Build picks the body, records the layer, material and shape transform it used, and lets
// CreateShapes hand each shape to AddFixture. SyncWithObject compares those records with the
// present state and does what the difference needs: refilter, move the static body, overwrite
// shapes through Reshape, or DestroyFixtures followed by Build. The first OnEnable sets physics_
// and registers the collider, which stays registered until its destructor runs.
NB_REGISTER(Collider2D, Component) {
    t.Field("isTrigger", &Collider2D::isTrigger);
    t.Field("offset", &Collider2D::offset);
    t.Field("usedByEffector", &Collider2D::usedByEffector);
    t.Field("friction", &Collider2D::friction);
    t.Field("bounciness", &Collider2D::bounciness);
    t.Field("density", &Collider2D::density);
}

NB_REGISTER(PlatformEffector2D, Component) {
    t.Field("useOneWay", &PlatformEffector2D::useOneWay);
    t.Field("surfaceArc", &PlatformEffector2D::surfaceArc);
}

namespace {
// Right angles give exact axes, so that boxes turned by them keep exact normals.
float SnapTrig(float v) {
    // The cosine of pi/2 rounded to float is about -4.4e-8 and becomes 0; 0.99999994 lies about
    // 6e-8 from 1 and becomes 1.
    constexpr float kEps = 1e-7f;
    if (std::fabs(v) < kEps) return 0.0f;
    if (std::fabs(v - 1.0f) < kEps) return 1.0f;
    if (std::fabs(v + 1.0f) < kEps) return -1.0f;
    return v;
}

// Writes `src` into the fixture's own shape; false when it cannot hold it.
bool CopyShapeInto(b2Shape& dst, const b2Shape& src) {
    // The static_casts below rely on both shapes having the same type.
    if (dst.GetType() != src.GetType()) return false;
    switch (src.GetType()) {
        case b2Shape::e_circle:
            static_cast<b2CircleShape&>(dst) = static_cast<const b2CircleShape&>(src);
            return true;
        case b2Shape::e_polygon:
            // A polygon holds its vertices in a fixed array inside itself, so plain assignment
            // works even when the vertex count changes.
            static_cast<b2PolygonShape&>(dst) = static_cast<const b2PolygonShape&>(src);
            return true;
        case b2Shape::e_edge:
            static_cast<b2EdgeShape&>(dst) = static_cast<const b2EdgeShape&>(src);
            return true;
        case b2Shape::e_chain: {
            auto& d = static_cast<b2ChainShape&>(dst);
            const auto& s = static_cast<const b2ChainShape&>(src);
            // A chain owns a heap array of m_count vertices. Assigning the whole shape would leave
            // two chains freeing one array, so the vertices are copied, which needs equal lengths.
            if (d.m_count != s.m_count) return false;
            std::memcpy(d.m_vertices, s.m_vertices, sizeof(b2Vec2) * s.m_count);
            d.m_prevVertex = s.m_prevVertex;
            d.m_nextVertex = s.m_nextVertex;
            d.m_radius = s.m_radius;
            return true;
        }
        default:
            return false;
    }
}
}  // namespace

// A parked collider still holds fixtures, but its body is out of the simulation, so callers such
// as bounds() and OverlapPoint must see none. The static vector outlives the call, as the returned
// reference requires.
const std::vector<b2Fixture*>& Collider2D::fixtures() const {
    static const std::vector<b2Fixture*> none;
    return parked_ ? none : fixtures_;
}

Bounds Collider2D::bounds() const {
    const std::vector<b2Fixture*>& live = fixtures();
    if (live.empty()) return {transform().position().xy(), {}};
    b2AABB box;
    // Starts inside out, so the first Combine takes over the child's box whole.
    box.lowerBound.Set(b2_maxFloat, b2_maxFloat);
    box.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
    for (const b2Fixture* f : live) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB a;
            f->GetShape()->ComputeAABB(&a, xf, i);
            box.Combine(a);
        }
    }
    // Extents are half sizes: a box from x = 1 to x = 5 gives centre 3 and extent 2.
    return {FromB2(box.GetCenter()), FromB2(box.GetExtents())};
}

// Edge and chain shapes have no inside, so Box2D reports no point as lying in them.
bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    for (const b2Fixture* f : fixtures())
        if (f->TestPoint(ToB2(worldPoint))) return true;
    return false;
}

void Collider2D::OnEnable() {
    if (!physics_) {
        physics_ = &gameObject()->world().physics();
        physics_->impl_->colliders.push_back(this);
    }
    if (parked_)
        Unpark();
    else
        Build();
}

void Collider2D::OnDisable() {
    // A collider on a static body of its own keeps its shapes while off, so that switching
    // tile layers and trigger areas on and off builds nothing anew.
    if (ownBody_ && !fixtures_.empty())
        Park();
    else
        DestroyFixtures();
    // Makes Refresh a no-op while the collider is off; Build or Unpark picks up changed values on
    // the next enable.
    built_ = false;
}

void Collider2D::Park() {
    Physics::Impl& impl = *physics_->impl_;
    // Kinematic overlaps are not Box2D contacts, so disabling the body would not end them.
    for (b2Fixture* f : fixtures_) impl.ForgetFixture(f);
    ownBody_->SetEnabled(false);  // touching pairs end (Box2D calls EndContact)
    parked_ = true;
}

void Collider2D::Unpark() {
    parked_ = false;
    ownBody_->SetEnabled(true);
    built_ = true;
    SyncWithObject();  // moved, re-parented or reshaped while off
}

Collider2D::~Collider2D() {
    if (!physics_) return;
    // Goes before ForgetCollider: ending the pairs buffers exit events that point at this
    // collider, and ForgetCollider then blanks them.
    DestroyFixtures();
    Physics::Impl& impl = *physics_->impl_;
    impl.ForgetCollider(this);
    impl.colliders.erase(std::find(impl.colliders.begin(), impl.colliders.end(), this));
}

void Collider2D::Refresh() {
    if (!built_) return;
    // Reshape leaves a fixture's sensor flag as it is, so a changed isTrigger needs new fixtures.
    if (CurrentMaterial().isTrigger == builtMaterial_.isTrigger && Reshape()) return;
    DestroyFixtures();
    Build();
}

Collider2D::Material Collider2D::CurrentMaterial() const {
    return {isTrigger, offset, friction, bounciness, density};
}

// Gives the place of the collider's shapes in the body's space. On the body's own object just the
// scale is set, and the other members keep their defaults.
ShapeTransform Collider2D::ShapeTransformTo(const Rigidbody2D* rb) const {
    ShapeTransform xf;
    xf.scale = transform().lossyScale();
    const GameObject* bodyObject = rb ? rb->gameObject() : gameObject();
    if (bodyObject == gameObject()) return xf;
    const Transform& bt = bodyObject->transform();
    float bodyAngle = bt.rotation();
    float a = -bodyAngle * kDegToRad;
    float c = SnapTrig(std::cos(a)), s = SnapTrig(std::sin(a));
    Vec2 d = transform().position().xy() - bt.position().xy();
    // Turns the world offset back by the body's angle. For a body at the origin turned by 90
    // degrees and a collider at (0, 2), c = 0 and s = -1, which gives (2, 0).
    xf.offset = {d.x * c - d.y * s, d.x * s + d.y * c};
    float rel = (transform().rotation() - bodyAngle) * kDegToRad;
    xf.cos = SnapTrig(std::cos(rel));
    xf.sin = SnapTrig(std::sin(rel));
    return xf;
}

// Expects fixtures_ to be empty, because AddFixture appends to it.
void Collider2D::Build() {
    Rigidbody2D* rb = gameObject()->GetComponentInParent<Rigidbody2D>();
    b2World& world = *physics_->world_;
    b2Body* body;
    if (rb) {
        rb->EnsureBody();
        body = rb->body_;
        if (ownBody_) world.DestroyBody(ownBody_);
        ownBody_ = nullptr;
    } else {
        if (!ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            ownLastPos_ = transform().position().xy();
            ownLastAngle_ = transform().rotation();
            def.position = ToB2(ownLastPos_);
            def.angle = ownLastAngle_ * kDegToRad;
            ownBody_ = world.CreateBody(&def);
        }
        body = ownBody_;
    }
    rigidbody_ = rb;
    layer_ = gameObject()->layer;
    builtMaterial_ = CurrentMaterial();
    builtTransform_ = ShapeTransformTo(rb);
    // A negative index makes AddFixture create fixtures; Reshape sets it to 0 to overwrite them.
    reshapeIndex_ = -1;
    CreateShapes(body, builtTransform_);
    built_ = true;
    // Adding fixtures with density makes Box2D recompute the body's mass, so the component's own
    // mass is put back.
    if (rb) rb->ApplyMass();
}

void Collider2D::DestroyFixtures() {
    if (!physics_) return;
    Physics::Impl& impl = *physics_->impl_;
    for (b2Fixture* f : fixtures_) {
        // Must come before DestroyFixture, since PairEnded reads the collider and body from the
        // fixture.
        impl.ForgetFixture(f);
        f->GetBody()->DestroyFixture(f);  // touching pairs end (Box2D calls EndContact)
    }
    fixtures_.clear();
    if (ownBody_) physics_->world_->DestroyBody(ownBody_);
    ownBody_ = nullptr;
    parked_ = false;
    if (rigidbody_) rigidbody_->ApplyMass();
    // Cleared last, so that exit events raised above still carry the rigidbody and reach the
    // components on its object.
    rigidbody_ = nullptr;
}

// Runs CreateShapes with AddFixture writing the n-th shape into the n-th fixture, so touching
// contacts need not end and begin again. On false some shapes may already be overwritten, and the
// caller has to rebuild.
bool Collider2D::Reshape() {
    if (fixtures_.empty()) return false;
    b2Body* body = fixtures_.front()->GetBody();
    ShapeTransform xf = ShapeTransformTo(rigidbody_);
    reshapeIndex_ = 0;
    reshapeFailed_ = false;
    CreateShapes(body, xf);
    // Too few shapes fail as well: two shapes for three fixtures leave the index at 2.
    bool fits = !reshapeFailed_ && reshapeIndex_ == static_cast<int>(fixtures_.size());
    reshapeIndex_ = -1;
    if (!fits) return false;
    builtTransform_ = xf;
    builtMaterial_ = CurrentMaterial();
    body->SetTransform(body->GetPosition(), body->GetAngle());  // proxies take the new shapes
    if (rigidbody_) rigidbody_->ApplyMass();
    return true;
}

void Collider2D::AddFixture(b2Body* body, const b2Shape& shape) {
    if (reshapeIndex_ >= 0) {
        if (reshapeIndex_ >= static_cast<int>(fixtures_.size()) ||
            !CopyShapeInto(*fixtures_[reshapeIndex_]->GetShape(), shape)) {
            reshapeFailed_ = true;
            return;
        }
        b2Fixture* f = fixtures_[reshapeIndex_++];
        f->SetFriction(friction);
        f->SetRestitution(bounciness);
        // Box2D does not update the mass here; ApplyMass at the end of Reshape does.
        f->SetDensity(density);
        return;
    }
    b2FixtureDef def;
    // CreateFixture clones the shape, so the caller may pass a temporary.
    def.shape = &shape;
    def.friction = friction;
    def.restitution = bounciness;
    def.density = density;
    def.isSensor = isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixtures_.push_back(body->CreateFixture(&def));
}

void Collider2D::ApplyFilter() {
    for (b2Fixture* f : fixtures_) f->Refilter();
}

void Collider2D::SyncWithObject() {
    if (gameObject()->layer != layer_) {
        // Set before Refilter, because ShouldCollide reads layer_ when Box2D filters the contacts
        // again.
        layer_ = gameObject()->layer;
        ApplyFilter();
    }
    // Re-parenting may have brought the collider under another body (or none).
    bool onOwnObject = rigidbody_ && rigidbody_->gameObject() == gameObject();
    // The search up the hierarchy is repeated only after the world's structure has changed. A
    // rigidbody on the collider's own object needs no search.
    if (!onOwnObject && bodySearchVersion_ != gameObject()->world().structureVersion()) {
        bodyInParents_ = gameObject()->GetComponentInParent<Rigidbody2D>();
        bodySearchVersion_ = gameObject()->world().structureVersion();
    }
    Rigidbody2D* want = onOwnObject ? rigidbody_.get() : bodyInParents_.get();
    // After a rigidbody is destroyed, both rigidbody_ and ownBody_ are null. With no other body
    // found, this is false and Build makes a static one.
    bool attached = want ? want == rigidbody_ : ownBody_ != nullptr;
    if (!attached || isTrigger != builtMaterial_.isTrigger) {
        DestroyFixtures();
        Build();
        return;
    }
    if (ownBody_) {
        Vec2 p = transform().position().xy();
        float angle = transform().rotation();
        if (p != ownLastPos_ || angle != ownLastAngle_) {
            ownBody_->SetTransform(ToB2(p), angle * kDegToRad);
            ownLastPos_ = p;
            ownLastAngle_ = angle;
        }
    }
    // A child collider that moves relative to its rigidbody shows up here as a changed shape
    // transform.
    if (ShapeTransformTo(rigidbody_) != builtTransform_ || CurrentMaterial() != builtMaterial_ ||
        ShapeChanged()) {
        if (!Reshape()) {
            DestroyFixtures();
            Build();
        }
    }
}

}  // namespace nb
