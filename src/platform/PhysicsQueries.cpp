// Ray casts, overlap tests and shape casts. They see the world as the last step left it,
// never report triggers and filter by the layer of the collider's object.
#include <algorithm>
#include <cmath>

#include "platform/PhysicsImpl.h"

namespace nb {
namespace {
// Longest ray or sweep; keeps "very far" requests inside float range.
constexpr float kMaxDistance = 1e5f;

bool Queryable(const b2Fixture* f, LayerMask mask) {
    if (f->IsSensor()) return false;
    const Collider2D* c = ColliderOf(f);
    return c && mask.Contains(c->gameObject()->layer);
}

b2Transform Identity() {
    b2Transform xf;
    xf.SetIdentity();
    return xf;
}

// A box in world space without Box2D's skin, so that queries are exact.
b2PolygonShape QueryBox(Vec2 center, Vec2 size, float angleDeg) {
    b2PolygonShape box;
    box.SetAsBox(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, ToB2(center),
                 angleDeg * kDegToRad);
    box.m_radius = 0;
    return box;
}

b2AABB AabbOf(const b2Shape& shape, const b2Transform& xf, int32 child = 0) {
    b2AABB box;
    shape.ComputeAABB(&box, xf, child);
    return box;
}

b2AABB Swept(b2AABB box, b2Vec2 translation) {
    b2AABB moved{box.lowerBound + translation, box.upperBound + translation};
    box.Combine(moved);
    return box;
}

// Closest points of a fixture's child shape and a query shape (skins included, unless
// `skins` is false).
b2DistanceOutput Closest(const b2Fixture* f, int32 child, const b2DistanceProxy& query,
                         const b2Transform& queryXf, bool skins = true) {
    b2DistanceInput in;
    in.proxyA.Set(f->GetShape(), child);
    in.proxyB = query;
    in.transformA = f->GetBody()->GetTransform();
    in.transformB = queryXf;
    in.useRadii = skins;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out;
}

// Box2D's shape cast leaves two outlines about their skins apart, 0.01 to 0.015.
// The query is cast shrunk by this much: less than that distance, so that the cast stops with
// the outlines still apart and the gap can be measured, and more than the slop, so that a body
// resting the shell above a floor does not stop on it.
constexpr float kCastInset = 0.008f;

// The polygon with every side moved `by` inwards (no skin).
b2PolygonShape Inset(const b2PolygonShape& polygon, float by) {
    b2PolygonShape inset = polygon;
    inset.m_radius = 0;
    const int n = polygon.m_count;
    for (int i = 0; i < n; ++i) {
        const b2Vec2 a = polygon.m_normals[(i + n - 1) % n], b = polygon.m_normals[i];
        inset.m_vertices[i] = polygon.m_vertices[i] - (by / (1 + b2Dot(a, b))) * (a + b);
    }
    return inset;
}

// The gap between a fixture's child shape and a query shape's outline (a circle's outline is
// its radius from its centre; every other shape's is its geometry, without skin). Negative
// when a circle overlaps.
float OutlineGap(const b2Fixture* f, int32 child, const b2DistanceProxy& query,
                 const b2Transform& queryXf) {
    const b2Shape* shape = f->GetShape();
    const float round = shape->GetType() == b2Shape::e_circle ? shape->m_radius : 0;
    return Closest(f, child, query, queryXf, false).distance - round;
}

struct SweepHit {
    bool hit = false;
    float distance = 0;
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};
};

// Sweeps `query` (at queryXf) along `translation` against one child shape of a fixture.
// Shapes that already overlap are hit at distance 0, facing against the motion.
//
// `exact` measures between the shapes' true outlines (the query a polygon without skin):
// Box2D's shape cast stops while the outlines are still its skins apart, so the query is cast
// shrunk by that much, and the little gap the cast leaves is added back along the motion.
// Outlines that are close but do not touch are no overlap, so that a body resting a hair above
// the floor slides along it freely and still meets the wall at the end of it.
SweepHit Sweep(const b2Fixture* f, int32 child, const b2Shape& queryShape, int32 queryChild,
               const b2Transform& queryXf, b2Vec2 translation, float length, b2Vec2 dir,
               bool exact = false) {
    b2DistanceProxy query;
    query.Set(&queryShape, queryChild);
    const bool overlap = exact ? OutlineGap(f, child, query, queryXf) < 10 * b2_epsilon
                               : b2TestOverlap(f->GetShape(), child, &queryShape, queryChild,
                                               f->GetBody()->GetTransform(), queryXf);
    if (overlap) {
        b2DistanceOutput d = Closest(f, child, query, queryXf);
        return {true, 0.0f, d.pointA, -dir};
    }
    if (length <= 0) return {};
    b2PolygonShape shrunk;
    b2ShapeCastInput in;
    in.proxyA.Set(f->GetShape(), child);
    in.proxyB = query;
    if (exact && queryShape.GetType() == b2Shape::e_polygon) {
        shrunk = Inset(static_cast<const b2PolygonShape&>(queryShape), kCastInset);
        in.proxyB.Set(&shrunk, 0);
    }
    in.transformA = f->GetBody()->GetTransform();
    in.transformB = queryXf;
    in.translationB = translation;
    b2ShapeCastOutput out;
    if (!b2ShapeCast(&out, &in)) return {};
    float distance = out.lambda * length;
    if (exact) {
        b2Transform at = queryXf;
        at.p += out.lambda * translation;
        const float approach = -b2Dot(dir, out.normal);
        if (approach < 0.1f) return {};  // grazing a surface close by, or leaving it
        distance += OutlineGap(f, child, query, at) / approach;
        if (distance > length) return {};
    }
    return {true, distance, out.point, out.normal};
}

RaycastHit2D MakeHit(const b2Fixture* f, b2Vec2 point, b2Vec2 normal, float distance,
                     float fraction) {
    RaycastHit2D hit;
    hit.collider = ColliderOf(f);
    hit.point = FromB2(point);
    hit.normal = SnapNormal(normal);
    hit.distance = distance;
    hit.fraction = fraction;
    return hit;
}
}  // namespace

RaycastHit2D Physics::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const {
    Vec2 dir = direction.Normalized();
    b2Vec2 o = ToB2(origin);
    // A ray that starts inside a solid shape hits it at once (chains have no inside).
    const b2Fixture* inside = nullptr;
    b2AABB at{o - b2Vec2(1e-4f, 1e-4f), o + b2Vec2(1e-4f, 1e-4f)};
    ForEachProxy(*world_, at, [&](b2Fixture* f, int32) {
        b2Shape::Type t = f->GetType();
        if ((t == b2Shape::e_polygon || t == b2Shape::e_circle) && Queryable(f, mask) &&
            f->TestPoint(o))
            inside = f;
        return inside == nullptr;
    });
    if (inside) return MakeHit(inside, o, ToB2(-dir), 0, 0);

    float length = std::min(distance, kMaxDistance);
    if (!(length > 0) || dir == Vec2{}) return {};
    struct Closest : b2RayCastCallback {
        LayerMask mask;
        const b2Fixture* fixture = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
            if (!Queryable(f, mask)) return -1;  // look past it
            fixture = f;
            point = p;
            normal = n;
            fraction = frac;
            return frac;  // only nearer hits from now on
        }
    } cb;
    cb.mask = mask;
    world_->RayCast(&cb, o, o + length * ToB2(dir));
    if (!cb.fixture) return {};
    return MakeHit(cb.fixture, cb.point, cb.normal, cb.fraction * length, cb.fraction);
}

namespace {
// Calls fn(collider) for each collider whose solid shape overlaps `shape`, until it says stop.
template <class Fn>
void ForEachOverlap(const b2World& world, const b2Shape& shape, LayerMask mask, Fn&& fn) {
    b2Transform id = Identity();
    ForEachProxy(world, AabbOf(shape, id), [&](b2Fixture* f, int32 child) {
        if (!Queryable(f, mask)) return true;
        if (!b2TestOverlap(&shape, 0, f->GetShape(), child, id, f->GetBody()->GetTransform()))
            return true;
        return fn(ColliderOf(f));
    });
}
}  // namespace

Collider2D* Physics::OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask) const {
    Collider2D* found = nullptr;
    ForEachOverlap(*world_, QueryBox(center, size, angle), mask, [&](Collider2D* c) {
        found = c;
        return false;
    });
    return found;
}

Collider2D* Physics::OverlapCircle(Vec2 center, float radius, LayerMask mask) const {
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = std::fabs(radius);
    Collider2D* found = nullptr;
    ForEachOverlap(*world_, circle, mask, [&](Collider2D* c) {
        found = c;
        return false;
    });
    return found;
}

int Physics::OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask, Collider2D** out,
                           int capacity) const {
    int count = 0;
    if (capacity <= 0) return 0;
    ForEachOverlap(*world_, QueryBox(center, size, angle), mask, [&](Collider2D* c) {
        if (std::find(out, out + count, c) == out + count) out[count++] = c;
        return count < capacity;
    });
    return count;
}

RaycastHit2D Physics::BoxCast(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance,
                              LayerMask mask) const {
    b2PolygonShape box = QueryBox(center, size, angle);
    b2Transform id = Identity();
    Vec2 dir = direction.Normalized();
    float length = dir == Vec2{} ? 0.0f : std::clamp(distance, 0.0f, kMaxDistance);
    RaycastHit2D best;
    if (length == 0) {
        // Overlap test: report the overlapped collider nearest to the centre, and its point
        // nearest to the centre.
        b2DistanceProxy centre;
        b2Vec2 c = ToB2(center);
        centre.Set(&c, 1, 0);
        float nearest = 1e30f;
        ForEachProxy(*world_, AabbOf(box, id), [&](b2Fixture* f, int32 child) {
            if (!Queryable(f, mask) ||
                !b2TestOverlap(&box, 0, f->GetShape(), child, id, f->GetBody()->GetTransform()))
                return true;
            b2DistanceOutput d = Closest(f, child, centre, id);
            if (d.distance < nearest) {
                nearest = d.distance;
                b2Vec2 away = c - d.pointA;
                b2Vec2 n = away.LengthSquared() > 0 ? (1.0f / away.Length()) * away : ToB2(-dir);
                best = MakeHit(f, d.pointA, n, 0, 0);
            }
            return true;
        });
        return best;
    }
    b2Vec2 translation = length * ToB2(dir);
    ForEachProxy(*world_, Swept(AabbOf(box, id), translation), [&](b2Fixture* f, int32 child) {
        if (!Queryable(f, mask)) return true;
        SweepHit h = Sweep(f, child, box, 0, id, translation, length, ToB2(dir));
        if (h.hit && (!best || h.distance < best.distance))
            best = MakeHit(f, h.point, h.normal, h.distance, h.distance / length);
        return true;
    });
    return best;
}

int Physics::Cast(const Collider2D& collider, Vec2 direction, float distance, LayerMask mask,
                  RaycastHit2D* hits, int capacity) const {
    std::vector<RaycastHit2D>& found = impl_->castHits;
    found.clear();
    Vec2 dir = direction.Normalized();
    float length = dir == Vec2{} ? 0.0f : std::clamp(distance, 0.0f, kMaxDistance);
    b2Vec2 translation = length * ToB2(dir);
    for (const b2Fixture* own : collider.fixtures()) {
        const b2Body* self = own->GetBody();
        const b2Transform& xf = self->GetTransform();
        // Boxes and polygons are swept by their outline, without the skin Box2D gives them.
        b2PolygonShape outline;
        const b2Shape* swept = own->GetShape();
        if (swept->GetType() == b2Shape::e_polygon) {
            outline = *static_cast<const b2PolygonShape*>(swept);
            outline.m_radius = 0;
            swept = &outline;
        }
        const b2Shape& shape = *swept;  // circles keep the skin-inclusive distances
        for (int32 i = 0; i < shape.GetChildCount(); ++i) {
            ForEachProxy(
                *world_, Swept(AabbOf(shape, xf, i), translation), [&](b2Fixture* f, int32 child) {
                    if (f->GetBody() == self || !Queryable(f, mask)) return true;
                    SweepHit h = Sweep(f, child, shape, i, xf, translation, length, ToB2(dir),
                                       swept == &outline);
                    if (!h.hit) return true;
                    // One hit per collider: its nearest.
                    Collider2D* c = ColliderOf(f);
                    auto it = std::find_if(found.begin(), found.end(),
                                           [c](const RaycastHit2D& x) { return x.collider == c; });
                    if (it != found.end() && it->distance <= h.distance) return true;
                    RaycastHit2D hit = MakeHit(f, h.point, h.normal, h.distance,
                                               length > 0 ? h.distance / length : 0);
                    if (it != found.end())
                        *it = hit;
                    else
                        found.push_back(hit);
                    return true;
                });
        }
    }
    std::sort(found.begin(), found.end(),
              [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    int n = std::min(capacity, static_cast<int>(found.size()));
    std::copy(found.begin(), found.begin() + std::max(n, 0), hits);
    return std::max(n, 0);
}

}  // namespace nb
