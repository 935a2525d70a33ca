// The concrete collider shapes, mapped from object space into their body's space.
#include <algorithm>
#include <cmath>

#include "platform/PhysicsImpl.h"
#include "platform/PhysicsPolygon.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(BoxCollider2D, Collider2D) {
    t.Field("size", &BoxCollider2D::size);
    t.Field("edgeRadius", &BoxCollider2D::edgeRadius);
}
NB_REGISTER(CircleCollider2D, Collider2D) { t.Field("radius", &CircleCollider2D::radius); }
NB_REGISTER(PolygonCollider2D, Collider2D) { t.Field("points", &PolygonCollider2D::points); }
NB_REGISTER(EdgeCollider2D, Collider2D) {
    t.Field("loops", &EdgeCollider2D::loops);
    t.Field("closed", &EdgeCollider2D::closed);
}

namespace {
// Half sizes below this make no usable shape.
constexpr float kMinExtent = 1e-4f;

// The offset is added in object space, so it passes through the same transform as the point
// itself.
b2Vec2 Mapped(const ShapeTransform& xf, Vec2 local, Vec2 offset) {
    return ToB2(xf.Apply(local + offset));
}

}  // namespace

void BoxCollider2D::CreateShapes(b2Body* body, const ShapeTransform& toBody) {
    builtSize_ = size;
    builtEdge_ = edgeRadius;
    // A mirrored object has a negative scale, but half sizes must be positive: size 2 at scale
    // -0.5 gives 0.5.
    float hx = std::fabs(size.x * toBody.scale.x) * 0.5f;
    float hy = std::fabs(size.y * toBody.scale.y) * 0.5f;
    if (hx < kMinExtent || hy < kMinExtent) return;
    // SetAsBox at angle 0 gives exact axis normals; turn them by the exact rotation.
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    b2Transform xf;
    xf.p = ToB2(toBody.Apply(offset));
    xf.q.c = toBody.cos;
    xf.q.s = toBody.sin;
    for (int32 i = 0; i < box.m_count; ++i) {
        // Vertices are turned and moved, normals only turned, so they keep their unit length.
        box.m_vertices[i] = b2Mul(xf, box.m_vertices[i]);
        box.m_normals[i] = b2Mul(xf.q, box.m_normals[i]);
    }
    // The box was built around the origin, so its centroid has to be moved along with the
    // vertices.
    box.m_centroid = xf.p;
    // The edge radius thickens the skin outwards and leaves the vertices alone; a negative one
    // counts as zero.
    box.m_radius = b2_polygonRadius + std::max(0.0f, edgeRadius);
    AddFixture(body, box);
}

void CircleCollider2D::CreateShapes(b2Body* body, const ShapeTransform& toBody) {
    builtRadius_ = radius;
    // A circle cannot become an ellipse, so the larger axis scale wins: radius 0.5 at scale (2,
    // -3) gives 1.5. A negative radius stays negative and ends in the return below.
    float r = radius * std::max(std::fabs(toBody.scale.x), std::fabs(toBody.scale.y));
    if (r < kMinExtent) return;
    b2CircleShape circle;
    circle.m_p = ToB2(toBody.Apply(offset));
    circle.m_radius = r;
    AddFixture(body, circle);
}

// Makes one fixture per convex piece, so a concave outline gives several and a degenerate one
// none. The points are mapped before splitting because a mirroring scale reverses their winding,
// which the split then puts right.
void PolygonCollider2D::CreateShapes(b2Body* body, const ShapeTransform& toBody) {
    builtPoints_ = points;
    std::vector<b2Vec2> outline;
    outline.reserve(points.size());
    for (Vec2 p : points) outline.push_back(Mapped(toBody, p, offset));
    std::vector<std::vector<b2Vec2>> pieces;
    ConvexPieces(outline, pieces);
    for (const auto& piece : pieces) {
        b2PolygonShape poly;
        poly.Set(piece.data(), static_cast<int32>(piece.size()));
        AddFixture(body, poly);
    }
}

void EdgeCollider2D::CreateShapes(b2Body* body, const ShapeTransform& toBody) {
    std::vector<b2Vec2> pts;
    for (const std::vector<Vec2>& loop : loops) {
        pts.clear();
        for (Vec2 p : loop) pts.push_back(Mapped(toBody, p, offset));
        // Box2D chains must not have neighbouring vertices closer than its slop, so welding comes
        // after the scale is applied and before the count picks a shape.
        WeldPoints(pts, closed);
        if (pts.size() >= 3) {
            // Chains collide on one side only; a second chain the other way round makes the
            // edges solid from both sides.
            for (int pass = 0; pass < 2; ++pass) {
                // A chain shape can be filled only once, so each pass needs its own.
                b2ChainShape chain;
                if (closed) {
                    chain.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
                } else {
                    b2Vec2 first = pts.front(), last = pts.back();
                    // The ghost vertices continue the end edges straight on: a chain starting
                    // (0,0), (1,0) gets (-1,0) before it. They are worked out anew in each pass,
                    // as the reversal swaps the ends.
                    chain.CreateChain(pts.data(), static_cast<int32>(pts.size()),
                                      first + (first - pts[1]),
                                      last + (last - pts[pts.size() - 2]));
                }
                AddFixture(body, chain);
                std::reverse(pts.begin(), pts.end());
            }
        } else if (pts.size() == 2) {
            b2EdgeShape edge;
            edge.SetTwoSided(pts[0], pts[1]);
            AddFixture(body, edge);
        }
    }
}

}  // namespace nb
