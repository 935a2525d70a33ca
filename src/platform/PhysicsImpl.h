#pragma once
// Inside of the physics service: registries of bodies and colliders, the layer matrix, and
// the contact bookkeeping that turns Box2D's callbacks into component events after a step.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Physics.h"

namespace nb {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

/// Box2D normalises surface normals; callers compare them exactly with the axes.
Vec2 SnapNormal(b2Vec2 n);

inline Collider2D* ColliderOf(const b2Fixture* f) {
    // Box2D 2.4 has no const access to user data.
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

/// Finds a pair of colliders, given in either order, in the list of touching pairs.
class PairIndex {
public:
    /// The pair's place in the list, or -1.
    int Find(const Collider2D* a, const Collider2D* b) const;
    /// Adds the pair at `at`, or moves it there.
    void Set(const Collider2D* a, const Collider2D* b, int at);
    void Erase(const Collider2D* a, const Collider2D* b);
    void Clear();

private:
    struct Entry {
        const Collider2D* lo = nullptr;  // null: free
        const Collider2D* hi = nullptr;
        int at = -1;
    };
    size_t Home(const Collider2D* lo, const Collider2D* hi) const;
    void Grow();
    std::vector<Entry> table_;  // a power of two long, at most half full
    size_t count_ = 0;
};

struct Physics::Impl : b2ContactListener, b2ContactFilter {
    explicit Impl(Physics& owner);

    // --- Layers -------------------------------------------------------------------
    std::array<std::string, 32> layerNames;
    std::array<uint32_t, 32> masks;  // bit b of masks[a]: layers a and b collide
    bool LayersCollide(int a, int b) const;

    // --- Registries (every component that made Box2D objects) ---------------------
    Physics& physics;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    float stepDt = 0.02f;
    unsigned long stepIndex = 0;

    // --- Contact events -----------------------------------------------------------
    enum class EventKind : uint8_t { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
    struct Event {
        EventKind kind;
        Collider2D* a;
        Collider2D* b;
        Rigidbody2D* bodyA;
        Rigidbody2D* bodyB;
        Vec2 normal;  // from a towards b
        std::array<Vec2, 2> points;
        int pointCount;
        Vec2 relativeVelocity;  // b's velocity minus a's
    };
    /// Colliders that touch (count = touching fixture pairs between them).
    struct Pair {
        Collider2D* a;
        Collider2D* b;
        int count;
        bool trigger;
        unsigned long bornStep;
        unsigned long serial;  // order of beginning: stays are delivered in it
    };
    /// A contact with a one-way platform and whether it lets the other body through.
    struct OneWay {
        const b2Contact* contact;
        bool passing;
    };
    /// Trigger overlaps Box2D does not report (kinematic against static or kinematic).
    struct FixturePair {
        b2Fixture* a;
        b2Fixture* b;
        auto operator<=>(const FixturePair&) const = default;
    };
    std::vector<Event> events;
    std::vector<Pair> pairs;  // in no order; `pairIndex` finds them
    PairIndex pairIndex;
    unsigned long nextPairSerial = 0;
    std::vector<OneWay> oneWays;
    std::vector<FixturePair> kinematicPairs, kinematicScratch;
    std::vector<Pair> stayScratch;
    bool delivering = false;

    // b2ContactListener / b2ContactFilter (no user code runs inside these)
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    /// Takes touching contacts of slow bodies out of the time of impact that follows.
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    /// `contact` gives the points of a solid pair (null for kinematic overlaps); a contact
    /// that a one-way platform lets through reports none.
    void PairBegan(b2Fixture* fa, b2Fixture* fb, const b2Contact* contact, bool passing);
    void PairEnded(b2Fixture* fa, b2Fixture* fb, const b2Contact* contact, bool passing);
    Pair* FindPair(const Collider2D* a, const Collider2D* b);
    void FillContact(Event& e, const b2Contact* contact) const;
    /// Whether the other body comes onto the platform from above (else it passes).
    bool OneWaySolid(const b2Contact* contact, bool platformIsA,
                     const PlatformEffector2D& effector) const;

    /// Finds trigger overlaps of kinematic bodies; begins and ends their pairs.
    void ScanKinematicTriggers();
    /// A fixture goes away: its kinematic overlaps end.
    void ForgetFixture(const b2Fixture* f);
    /// A component is freed: no pending event may point at it.
    void ForgetCollider(const Collider2D* c);
    void ForgetBody(const Rigidbody2D* rb);

    /// Delivers the buffered events (and those raised by callbacks), then trigger stays.
    void Deliver();
    void DeliverEvent(const Event& e);
    void DeliverStays();

    // --- Query scratch ------------------------------------------------------------
    std::vector<RaycastHit2D> castHits;
};

/// Calls `fn(fixture, childIndex)` for each fixture proxy whose fat AABB overlaps `box`,
/// until it returns false.
template <class Fn>
void ForEachProxy(const b2World& world, const b2AABB& box, Fn&& fn) {
    struct Callback {
        const b2BroadPhase* bp;
        std::remove_reference_t<Fn>* fn;
        bool QueryCallback(int32 proxyId) {
            auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(proxyId));
            return (*fn)(proxy->fixture, proxy->childIndex);
        }
    };
    const b2BroadPhase& bp = world.GetContactManager().m_broadPhase;
    Callback cb{&bp, &fn};
    bp.Query(&cb, box);
}

}  // namespace nb
