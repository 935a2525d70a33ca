// Contact bookkeeping: Box2D's callbacks are buffered as pair begin/end events and delivered
// to components after the step, when the world may be changed again.
#include <algorithm>
#include <functional>

#include "platform/PhysicsImpl.h"

namespace nb {
namespace {
// How far (world units) the other body's lowest point may lie below a one-way platform's top
// and still count as coming from above: the skins of resting shapes overlap a little.
constexpr float kOneWayTolerance = 4 * b2_linearSlop;

// Gives the effector only if the collider opts in and its object has an active one with useOneWay
// set. BeginContact is the caller, so switching an effector affects contacts that begin later, not
// those already touching.
const PlatformEffector2D* OneWayEffector(const b2Fixture* f) {
    const Collider2D* c = ColliderOf(f);
    if (!c || !c->usedByEffector) return nullptr;
    const auto* e = c->gameObject()->GetComponent<PlatformEffector2D>();
    return e && e->useOneWay && e->isActiveAndEnabled() ? e : nullptr;
}

// The extent of a fixture's child shape along a world direction.
std::pair<float, float> Extent(const b2Fixture* f, int32 child, b2Vec2 dir) {
    // Projects the child's points onto dir and widens the range by the shape's radius at the end.
    // A circle centred at height 3 with radius 0.5 spans 2.5 to 3.5 along the up axis. dir must
    // have unit length, or the radius would be on another scale than the projections.
    const b2Transform& xf = f->GetBody()->GetTransform();
    const b2Shape* s = f->GetShape();
    float lo = 1e30f, hi = -1e30f;
    auto take = [&](b2Vec2 local) {
        float d = b2Dot(b2Mul(xf, local), dir);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    };
    switch (s->GetType()) {
        case b2Shape::e_circle:
            take(static_cast<const b2CircleShape*>(s)->m_p);
            break;
        case b2Shape::e_polygon: {
            const auto* p = static_cast<const b2PolygonShape*>(s);
            for (int32 i = 0; i < p->m_count; ++i) take(p->m_vertices[i]);
            break;
        }
        case b2Shape::e_edge: {
            const auto* e = static_cast<const b2EdgeShape*>(s);
            take(e->m_vertex1);
            take(e->m_vertex2);
            break;
        }
        case b2Shape::e_chain: {
            b2EdgeShape e;
            // A chain's child is the edge between two neighbouring vertices, so only that segment
            // counts, not the whole chain.
            static_cast<const b2ChainShape*>(s)->GetChildEdge(&e, child);
            take(e.m_vertex1);
            take(e.m_vertex2);
            break;
        }
        default:
            break;
    }
    return {lo - s->m_radius, hi + s->m_radius};
}

template <class Fn>
void ForLiveComponents(GameObject* o, Fn&& fn) {
    // Callbacks may add to the list; index, never iterate.
    const auto& list = o->components();
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        // Asked right before each call, so a component switched off by an earlier callback is
        // skipped. The size is read anew on each pass, so components appended meanwhile get their
        // turn.
        if (c->isActiveAndEnabled()) fn(*c);
    }
}

// The collider's object, then its body's object when that is another one.
template <class Fn>
void ForReceivers(Collider2D* self, Rigidbody2D* body, Fn&& fn) {
    GameObject* own = self->gameObject();
    GameObject* bodyObject = body ? body->gameObject() : nullptr;
    ForLiveComponents(own, fn);
    if (bodyObject && bodyObject != own) ForLiveComponents(bodyObject, fn);
}
}  // namespace

// Goes by the layer the collider recorded, not the object's current one; a new layer counts once
// SyncWithObject has stored it. A fixture without a collider collides with everything.
bool Physics::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return true;
    return LayersCollide(ca->layer_, cb->layer_);
}

void Physics::Impl::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    bool passing = false;
    if (!fa->IsSensor() && !fb->IsSensor()) {
        const PlatformEffector2D* effector = OneWayEffector(fa);
        // If both sides carry an effector, the one on fixture A decides.
        bool platformIsA = effector != nullptr;
        if (!effector) effector = OneWayEffector(fb);
        if (effector) {
            // Decided once: a body that came from below or the side passes while it overlaps.
            passing = !OneWaySolid(contact, platformIsA, *effector);
            oneWays.push_back({contact, passing});
        }
    }
    // A passing contact still begins a pair and raises the enter event, just without contact
    // points.
    PairBegan(fa, fb, contact, passing);
}

void Physics::Impl::EndContact(b2Contact* contact) {
    bool passing = false;
    auto it = std::find_if(oneWays.begin(), oneWays.end(),
                           [contact](const OneWay& o) { return o.contact == contact; });
    if (it != oneWays.end()) {
        passing = it->passing;
        // The entry has to go with the contact: Box2D may reuse its memory for a new contact,
        // which PreSolve would then wrongly let through. If the same two shapes touch again,
        // BeginContact decides afresh.
        oneWays.erase(it);
    }
    PairEnded(contact->GetFixtureA(), contact->GetFixtureB(), contact, passing);
}

void Physics::Impl::PreSolve(b2Contact* contact, const b2Manifold*) {
    // Box2D enables every contact again before each solve.
    for (const OneWay& o : oneWays)
        if (o.contact == contact && o.passing) contact->SetEnabled(false);
}

// Two tests must hold for the platform to be solid: the contact normal lies within the effector's
// arc, and the other shape was above the platform one step earlier. Both are measured along the
// effector's up direction, so they also work for turned platforms.
bool Physics::Impl::OneWaySolid(const b2Contact* contact, bool platformIsA,
                                const PlatformEffector2D& effector) const {
    const b2Fixture* platform = platformIsA ? contact->GetFixtureA() : contact->GetFixtureB();
    const b2Fixture* other = platformIsA ? contact->GetFixtureB() : contact->GetFixtureA();
    int32 platformChild = platformIsA ? contact->GetChildIndexA() : contact->GetChildIndexB();
    int32 otherChild = platformIsA ? contact->GetChildIndexB() : contact->GetChildIndexA();
    b2Vec2 up = ToB2(effector.transform().up());

    // Without manifold points there is no normal to test, and the height test alone decides.
    if (contact->GetManifold()->pointCount > 0) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        b2Vec2 n = platformIsA ? wm.normal : -wm.normal;  // from the platform to the other
        // surfaceArc is the full angle, so it is halved: 180 accepts normals up to 90 degrees away
        // from up. The small addition absorbs rounding.
        if (AngleDeg(FromB2(n), FromB2(up)) > effector.surfaceArc * 0.5f + 1e-3f) return false;
    }
    // Where the other body's lowest point was before its last move.
    b2Vec2 rel = other->GetBody()->GetLinearVelocity() - platform->GetBody()->GetLinearVelocity();
    // Takes the last step's movement back out. With the platform's top at 1, a step of 0.02 and
    // the low point at 0.95, falling at 10 gives 0.95 + 0.2 = 1.15, so the platform is solid;
    // rising at 10 gives 0.75, so the body passes.
    float otherLow = Extent(other, otherChild, up).first - b2Dot(rel, up) * stepDt;
    float platformTop = Extent(platform, platformChild, up).second;
    return otherLow >= platformTop - kOneWayTolerance;
}

// The pointer leads into the pairs vector and holds only until a pair is added or removed.
Physics::Impl::Pair* Physics::Impl::FindPair(const Collider2D* a, const Collider2D* b) {
    int at = pairIndex.Find(a, b);
    return at < 0 ? nullptr : &pairs[static_cast<size_t>(at)];
}

void Physics::Impl::FillContact(Event& e, const b2Contact* contact) const {
    int n = contact->GetManifold()->pointCount;
    // The event then keeps its default normal and a pointCount of 0, as it does for triggers.
    if (n == 0) return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    e.normal = SnapNormal(wm.normal);
    e.pointCount = n;
    for (int i = 0; i < n; ++i) e.points[i] = FromB2(wm.points[i]);
}

void Physics::Impl::PairBegan(b2Fixture* fa, b2Fixture* fb, const b2Contact* contact,
                              bool passing) {
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb) return;
    // Two colliders may touch through several fixtures or chain segments. The first touch makes
    // the pair and its enter event; further ones only raise the count, so three touching fixture
    // pairs still give one event.
    if (Pair* p = FindPair(ca, cb)) {
        ++p->count;
        return;
    }
    bool trigger = fa->IsSensor() || fb->IsSensor();
    pairs.push_back({ca, cb, 1, trigger, stepIndex, nextPairSerial++});
    pairIndex.Set(ca, cb, static_cast<int>(pairs.size() - 1));
    // The rigidbodies are copied into the event, so delivery goes to the bodies of this moment
    // even if a collider is attached elsewhere before then.
    Event e{trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter,
            ca,
            cb,
            ca->rigidbody_,
            cb->rigidbody_,
            {},
            {},
            0,
            FromB2(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity())};
    if (!trigger && contact && !passing) FillContact(e, contact);
    events.push_back(e);
}

void Physics::Impl::PairEnded(b2Fixture* fa, b2Fixture* fb, const b2Contact* contact,
                              bool passing) {
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    Pair* p = ca && cb ? FindPair(ca, cb) : nullptr;
    // Counts down on each ended fixture contact and goes on only when the last one is gone. A pair
    // that is not listed raises nothing.
    if (!p || --p->count > 0) return;
    // Read now, because the slot may be overwritten by the last pair below.
    bool trigger = p->trigger;
    pairIndex.Erase(ca, cb);
    // Fills the gap with the last pair instead of shifting the rest: when pair 1 of 0 to 4 ends,
    // pair 4 moves to place 1 and its index entry follows. If the ended pair is itself the last,
    // Set must not run, or it would put the erased pair back into the index.
    if (p != &pairs.back()) {
        *p = pairs.back();
        pairIndex.Set(p->a, p->b, static_cast<int>(p - pairs.data()));
    }
    pairs.pop_back();
    Event e{trigger ? EventKind::TriggerExit : EventKind::CollisionExit,
            ca,
            cb,
            ca->rigidbody_,
            cb->rigidbody_,
            {},
            {},
            0,
            FromB2(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity())};
    if (!trigger && contact && !passing) FillContact(e, contact);
    events.push_back(e);
}

// Box2D makes contacts only where at least one body is dynamic, so other overlaps are searched for
// here. The result is compared with the previous scan in kinematicPairs, and just the differences
// begin or end pairs.
void Physics::Impl::ScanKinematicTriggers() {
    kinematicScratch.clear();
    const b2World& world = *physics.world_;
    std::less<const b2Body*> before;
    for (Rigidbody2D* rb : bodies) {
        b2Body* body = rb->body_;
        if (!body || !body->IsEnabled() || body->GetType() != b2_kinematicBody) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                // The broad phase works with enlarged boxes and merely preselects; b2TestOverlap
                // below decides. Returning true from the callback continues the search.
                ForEachProxy(world, f->GetAABB(i), [&](b2Fixture* g, int32 j) {
                    b2Body* gb = g->GetBody();
                    if (gb == body || gb->GetType() == b2_dynamicBody) return true;  // Box2D's
                    // Two kinematic bodies would find each other twice; the overlap is kept from
                    // the scan of the body with the lower address. std::less guarantees an order
                    // even for unrelated pointers.
                    if (gb->GetType() == b2_kinematicBody && before(gb, body)) return true;
                    if (!f->IsSensor() && !g->IsSensor()) return true;
                    if (!ShouldCollide(f, g)) return true;
                    if (!b2TestOverlap(f->GetShape(), i, g->GetShape(), j, body->GetTransform(),
                                       gb->GetTransform()))
                        return true;
                    // Putting the lower address first makes the same overlap compare equal however
                    // it was found, also when several chain segments report it, so unique can drop
                    // the repeats.
                    kinematicScratch.push_back(f < g ? FixturePair{f, g} : FixturePair{g, f});
                    return true;
                });
            }
        }
    }
    // Both the removal of repeats and the binary searches need this order, and the list stays
    // sorted for the next scan, which uses it as the old one.
    std::sort(kinematicScratch.begin(), kinematicScratch.end());
    kinematicScratch.erase(std::unique(kinematicScratch.begin(), kinematicScratch.end()),
                           kinematicScratch.end());
    // Ends first, then beginnings, both in a stable order.
    for (const FixturePair& old : kinematicPairs)
        if (!std::binary_search(kinematicScratch.begin(), kinematicScratch.end(), old))
            PairEnded(old.a, old.b, nullptr, false);
    for (const FixturePair& now : kinematicScratch)
        if (!std::binary_search(kinematicPairs.begin(), kinematicPairs.end(), now))
            PairBegan(now.a, now.b, nullptr, false);
    // The new list becomes the one to compare with, and the old buffer is kept for reuse.
    kinematicPairs.swap(kinematicScratch);
}

void Physics::Impl::ForgetFixture(const b2Fixture* f) {
    for (size_t i = 0; i < kinematicPairs.size();) {
        FixturePair p = kinematicPairs[i];
        if (p.a != f && p.b != f) {
            ++i;
            continue;
        }
        // Erasing in place keeps the list sorted, which the binary searches in
        // ScanKinematicTriggers need. The index stays, as the next entry has moved into this
        // place.
        kinematicPairs.erase(kinematicPairs.begin() + static_cast<long>(i));
        PairEnded(p.a, p.b, nullptr, false);
    }
}

// Events are blanked rather than erased, because Deliver may be walking the list by index. With
// both sides null, DeliverEvent skips the event for the other collider too.
void Physics::Impl::ForgetCollider(const Collider2D* c) {
    for (Event& e : events)
        if (e.a == c || e.b == c) e.a = e.b = nullptr;
    if (std::erase_if(pairs, [c](const Pair& p) { return p.a == c || p.b == c; }) == 0) return;
    // Removing pairs shifts the ones behind them, so their stored places are wrong and the index
    // is built again.
    pairIndex.Clear();
    for (size_t i = 0; i < pairs.size(); ++i)
        pairIndex.Set(pairs[i].a, pairs[i].b, static_cast<int>(i));
}

// Unlike in ForgetCollider, the event stays deliverable: the colliders' own objects still receive
// it, and the collision names the collider's object in place of the body's.
void Physics::Impl::ForgetBody(const Rigidbody2D* rb) {
    for (Event& e : events) {
        if (e.bodyA == rb) e.bodyA = nullptr;
        if (e.bodyB == rb) e.bodyB = nullptr;
    }
}

void Physics::Impl::DeliverEvent(const Event& e) {
    if (!e.a || !e.b) return;  // a side was freed before delivery
    // Each side gets the event once, with the roles of self and other exchanged.
    for (int side = 0; side < 2; ++side) {
        Collider2D* self = side == 0 ? e.a : e.b;
        Collider2D* other = side == 0 ? e.b : e.a;
        Rigidbody2D* selfBody = side == 0 ? e.bodyA : e.bodyB;
        Rigidbody2D* otherBody = side == 0 ? e.bodyB : e.bodyA;
        switch (e.kind) {
            case EventKind::TriggerEnter:
                ForReceivers(self, selfBody, [&](Component& c) { c.OnTriggerEnter2D(other); });
                break;
            case EventKind::TriggerExit:
                ForReceivers(self, selfBody, [&](Component& c) { c.OnTriggerExit2D(other); });
                break;
            case EventKind::CollisionEnter:
            case EventKind::CollisionExit: {
                Collision2D col;
                col.collider = other;
                col.otherCollider = self;
                col.gameObject = otherBody ? otherBody->gameObject() : other->gameObject();
                col.contactCount = e.pointCount;
                // The stored normal points from a to b. For a floor a and a box b on top of it,
                // (0, 1) stays as it is for the box and becomes (0, -1) for the floor.
                Vec2 normal = side == 0 ? -e.normal : e.normal;  // towards this side
                for (int i = 0; i < e.pointCount; ++i) col.contacts[i] = {e.points[i], normal};
                // Either side thus sees the other's velocity minus its own.
                col.relativeVelocity = side == 0 ? e.relativeVelocity : -e.relativeVelocity;
                bool enter = e.kind == EventKind::CollisionEnter;
                ForReceivers(self, selfBody, [&](Component& c) {
                    if (enter)
                        c.OnCollisionEnter2D(col);
                    else
                        c.OnCollisionExit2D(col);
                });
                break;
            }
        }
    }
}

void Physics::Impl::DeliverStays() {
    // Works on a copy, since stay callbacks may begin or end pairs and so move entries in the
    // list. The copy is sorted by serial because removals leave the list out of order. A pair born
    // in this step is left out; its first stay comes in a later step.
    stayScratch.clear();
    for (const Pair& p : pairs)
        if (p.trigger && p.bornStep < stepIndex) stayScratch.push_back(p);
    std::sort(stayScratch.begin(), stayScratch.end(),
              [](const Pair& x, const Pair& y) { return x.serial < y.serial; });
    for (const Pair& p : stayScratch) {
        if (!FindPair(p.a, p.b)) continue;  // ended by an earlier callback
        ForReceivers(p.a, p.a->rigidbody_, [&](Component& c) { c.OnTriggerStay2D(p.b); });
        // Asked again, because the callbacks for the first side may have ended the pair.
        if (!FindPair(p.a, p.b)) continue;
        ForReceivers(p.b, p.b->rigidbody_, [&](Component& c) { c.OnTriggerStay2D(p.a); });
    }
}

void Physics::Impl::Deliver() {
    // A callback that leads back here returns at once; events raised in the meantime are picked up
    // by the drain already running or the one after the stays.
    if (delivering) return;
    delivering = true;
    // Callbacks may switch colliders off, which ends pairs and adds events: index, and copy.
    auto drain = [this] {
        for (size_t i = 0; i < events.size(); ++i) {
            Event e = events[i];
            DeliverEvent(e);
        }
        events.clear();
    };
    // Enter and exit events go out before the stays, so a trigger that has already ended gets no
    // stay. The second drain delivers what the stay callbacks caused, so those events do not wait
    // for the next step.
    drain();
    DeliverStays();
    drain();
    delivering = false;
}

}  // namespace nb
