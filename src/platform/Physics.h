#pragma once
// 2D physics on Box2D. 16 px = 1 world unit. Bodies, colliders, triggers, one-way platforms,
// layers with a collision matrix, and queries (rays, box and circle overlaps, shape casts).
//
// Colliders attach to the nearest Rigidbody2D on their object or its parents; a collider
// without one gets a static body of its own. Contacts and triggers are delivered after the
// step to the switched-on components of the collider's object (and of its body's object when
// that differs): one begin and one end per pair of colliders, a trigger stay in every later
// step of the overlap. Switching a collider off while it touches ends its pairs. Triggers of
// kinematic bodies meet static and kinematic colliders too; solid ones meet dynamic bodies only.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/Vec.h"
#include "platform/Reflect.h"
#include "platform/Types.h"

class b2Body;
class b2Fixture;
class b2World;

namespace nb {

class Collider2D;
class Physics;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;  // (0, 0) when nothing was hit
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
    /// The object of the hit: the collider's body's object, else the collider's own object.
    GameObject* object() const;
};

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;  // points from the other collider towards this one
};

struct Collision2D {
    Collider2D* collider = nullptr;       // the other object's collider
    Collider2D* otherCollider = nullptr;  // this object's collider
    GameObject* gameObject = nullptr;     // the other object (its body's object)
    std::array<ContactPoint2D, 2> contacts{};
    /// None for a contact that a one-way platform lets through, and none at an end unless a
    /// collider went away while touching.
    int contactCount = 0;
    /// The other body's velocity minus this body's, when the contact began or ended.
    Vec2 relativeVelocity;
};

enum class BodyType : int { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode : int { Force = 0, Impulse = 1 };

struct Bounds {
    Vec2 center;
    Vec2 extents;  // half size
    Vec2 size() const { return extents * 2.0f; }
    Vec2 min() const { return center - extents; }
    Vec2 max() const { return center + extents; }
};

class Rigidbody2D : public Component {
    NB_COMPONENT(Rigidbody2D)
public:
    // Scene data
    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1;
    float mass = 1;
    float linearDrag = 0;
    bool fixedRotation = true;
    /// Time of impact against other dynamic bodies too.
    bool bullet = false;
    /// Time of impact against the ground in every step, also while resting on it or moving
    /// slowly along it (other bodies get it only in flight or when fast).
    bool continuous = false;

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// Force: collected and applied in the next step. Impulse: changes the velocity now.
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    /// The body's position (world x, y).
    Vec2 position() const;
    /// Teleports the body (and its object).
    void SetPosition(Vec2 p);
    /// Kinematic move: reaches the target in the next step.
    void MovePosition(Vec2 p);
    float GetGravityScale() const { return gravityScale; }
    void SetGravityScale(float g);
    void SetBodyType(BodyType t);
    /// A body out of the simulation has no contacts and does not move.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);
    b2Body* body() const { return body_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody2D() override;

private:
    friend class Physics;
    friend class Collider2D;
    /// Creates the (still disabled) body at the object's pose; once.
    void EnsureBody();
    /// Box2D derives mass from density; ours is the `mass` field.
    void ApplyMass();
    /// Applies fields written directly (scene data, replays) to the body.
    void SyncSettings();
    /// Before a step the body takes its object's pose when code moved the object (or always).
    void PullTransform(bool force = false);
    /// After a step the object takes the body's pose when the body moved.
    void PushTransform();
    void UpdateEnabled();

    Physics* physics_ = nullptr;  // set while the body exists
    b2Body* body_ = nullptr;
    bool simulated_ = true;
    Vec2 lastSynced_;  // object position seen after the last write either way
    float lastSyncedAngle_ = 0;
    Vec2 lastBodyPos_;  // body pose after the last write either way
    float lastBodyAngle_ = 0;
    Vec2 pendingForce_;
    bool hasMoveTarget_ = false;
    Vec2 moveTarget_;
    Vec2 velocityBeforeMove_;
};

/// Maps points from a collider's object space into its body's space (position, angle, scale).
struct ShapeTransform {
    Vec2 offset;
    float cos = 1, sin = 0;
    Vec2 scale{1, 1};
    bool operator==(const ShapeTransform&) const = default;
    Vec2 Apply(Vec2 p) const {
        Vec2 s{p.x * scale.x, p.y * scale.y};
        return {offset.x + s.x * cos - s.y * sin, offset.y + s.x * sin + s.y * cos};
    }
};

class Collider2D : public Component {
    NB_COMPONENT(Collider2D)
public:
    bool isTrigger = false;
    Vec2 offset;
    /// Joins the one-way platform effector on the same object.
    bool usedByEffector = false;
    float friction = 0;
    float bounciness = 0;
    float density = 1;

    /// World-space bounding box of the shape(s).
    Bounds bounds() const;
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    /// Whether the point lies inside the collider.
    bool OverlapPoint(Vec2 worldPoint) const;
    /// The shapes in the world: none while the collider is off.
    const std::vector<b2Fixture*>& fixtures() const;

    // Most colliders have one shape; made when the object first comes on, maybe mid-level.
    Collider2D() { fixtures_.reserve(1); }
    void OnEnable() override;
    void OnDisable() override;
    ~Collider2D() override;
    /// Rebuilds the shapes after a change of size, offset or trigger flag.
    void Refresh();

protected:
    friend class Physics;
    friend class Rigidbody2D;
    /// Adds this collider's shapes to the body; `toBody` maps local points into body space.
    virtual void CreateShapes(b2Body* body, const ShapeTransform& toBody) = 0;
    /// Whether a shape field changed since CreateShapes last ran.
    virtual bool ShapeChanged() const { return false; }
    void AddFixture(b2Body* body, const class b2Shape& shape);

private:
    struct Material {
        bool isTrigger = false;
        Vec2 offset;
        float friction = 0, bounciness = 0, density = 1;
        bool operator==(const Material&) const = default;
    };
    /// Attaches to the nearest body (or an own static one) and creates the shapes.
    void Build();
    /// Removes the shapes (and the own body); the pairs they touched end.
    void DestroyFixtures();
    /// Takes the own body out of the world with its shapes kept, and puts it back; the pairs
    /// end and begin as when the shapes go and come.
    void Park();
    void Unpark();
    /// Updates the shapes in place so that touching pairs go on; false when they no longer fit.
    bool Reshape();
    ShapeTransform ShapeTransformTo(const Rigidbody2D* rb) const;
    Material CurrentMaterial() const;
    /// Before a step: follows re-parenting, moves, scale, layer and field changes.
    void SyncWithObject();
    void ApplyFilter();

    Physics* physics_ = nullptr;  // set once registered
    std::vector<b2Fixture*> fixtures_;
    Ref<Rigidbody2D> rigidbody_;
    /// The nearest body on the object or its parents, as last looked up, and the world's
    /// structure version then: looked up again only after objects or components changed.
    Ref<Rigidbody2D> bodyInParents_;
    unsigned long bodySearchVersion_ = ~0ul;
    b2Body* ownBody_ = nullptr;  // static body for a collider without a Rigidbody2D
    Vec2 ownLastPos_;
    float ownLastAngle_ = 0;
    bool built_ = false;
    bool parked_ = false;  // off, its shapes kept on the own body out of the world
    ShapeTransform builtTransform_;
    Material builtMaterial_;
    int layer_ = 0;          // the object layer the filter was made for
    int reshapeIndex_ = -1;  // >= 0 while AddFixture updates existing fixtures
    bool reshapeFailed_ = false;
};

class BoxCollider2D : public Collider2D {
    NB_COMPONENT(BoxCollider2D)
public:
    Vec2 size{1, 1};
    float edgeRadius = 0;

protected:
    void CreateShapes(b2Body* body, const ShapeTransform& toBody) override;
    bool ShapeChanged() const override { return size != builtSize_ || edgeRadius != builtEdge_; }

private:
    Vec2 builtSize_;
    float builtEdge_ = 0;
};

class CircleCollider2D : public Collider2D {
    NB_COMPONENT(CircleCollider2D)
public:
    float radius = 0.5f;

protected:
    void CreateShapes(b2Body* body, const ShapeTransform& toBody) override;
    bool ShapeChanged() const override { return radius != builtRadius_; }

private:
    float builtRadius_ = 0;
};

/// A convex or concave outline; concave outlines are split into convex pieces.
class PolygonCollider2D : public Collider2D {
    NB_COMPONENT(PolygonCollider2D)
public:
    std::vector<Vec2> points;

protected:
    void CreateShapes(b2Body* body, const ShapeTransform& toBody) override;
    bool ShapeChanged() const override { return points != builtPoints_; }

private:
    std::vector<Vec2> builtPoints_;
};

/// Open or closed chains of edges (merged tile colliders use closed loops). Solid from both
/// sides. Call Refresh() after changing the points.
class EdgeCollider2D : public Collider2D {
    NB_COMPONENT(EdgeCollider2D)
public:
    /// Each loop is a list of points; `closed` makes every loop a ring.
    std::vector<std::vector<Vec2>> loops;
    bool closed = false;

protected:
    void CreateShapes(b2Body* body, const ShapeTransform& toBody) override;
};

/// One-way platforms: colliders on this object with usedByEffector let bodies pass from
/// below (and from the sides) and carry them from above.
class PlatformEffector2D : public Component {
    NB_COMPONENT(PlatformEffector2D)
public:
    bool useOneWay = true;
    /// Degrees around the object's up in which contacts are solid.
    float surfaceArc = 180;
};

/// The physics world and its queries. Queries never report triggers.
class Physics {
public:
    Physics();
    ~Physics();

    Vec2 gravity() const;
    void SetGravity(Vec2 g);

    // Layers: 32 named layers and which pairs collide (from the project settings).
    void SetLayerName(int layer, std::string name);
    int LayerFromName(const std::string& name) const;  // -1 when unknown
    const std::string& LayerName(int layer) const;
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    /// Layers that objects on `layer` collide with.
    LayerMask CollisionMask(int layer) const;

    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const;
    /// Some collider overlapping the box (centre, full size, angle in degrees), or null.
    Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask) const;
    Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask) const;
    int OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask, Collider2D** out,
                      int capacity) const;
    /// Sweeps a box along direction; distance 0 tests overlap at the start and reports the
    /// closest point of the overlapped collider.
    RaycastHit2D BoxCast(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance,
                         LayerMask mask) const;
    /// Sweeps a collider's shapes; fills up to `capacity` hits sorted by distance. For boxes
    /// and polygons the distances are exact, between the true outlines (no collision skin),
    /// and shapes that are close but do not touch are not hit by a move along them.
    int Cast(const Collider2D& collider, Vec2 direction, float distance, LayerMask mask,
             RaycastHit2D* hits, int capacity) const;

    /// One fixed step: bodies take their objects' transforms, the world steps, objects
    /// take their bodies' positions, contact and trigger events are delivered.
    void Step(World& world, float dt);

    b2World& box2d() const { return *world_; }

    struct Impl;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nb
