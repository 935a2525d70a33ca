/*
 * Turns an arbitrary outline into convex counter-clockwise pieces for Box2D. The outline is first
 * cleaned and wound counter-clockwise, since the ear and convexity tests read a positive cross
 * product as a left turn. Triangles and merged polygons are kept as indices into that one cleaned
 * point list, so a shared edge is found by comparing integers. Only at the end are the indices
 * turned back into points, and each piece is cleaned and measured again.
 */
#include "platform/PhysicsPolygon.h"

#include <box2d/b2_common.h>
#include <box2d/b2_settings.h>

#include <algorithm>
#include <cmath>

namespace nb {
namespace {
// Pieces smaller than this (square units) are slivers Box2D cannot compute a centroid for.
constexpr float kMinArea = 1e-5f;
// Relative tolerance: callers multiply it by the lengths of both edges, so it bounds the sine of
// the turn whatever the size of the outline.
constexpr float kTurnEps = 1e-7f;

float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }

// Shoelace sum, positive for counter-clockwise outlines.
float SignedArea(const std::vector<b2Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += b2Cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * a;
}

// Counter-clockwise, with straight-through points removed.
void Normalize(std::vector<b2Vec2>& p) {
    WeldPoints(p, true);
    // Removing a point can make its neighbours straight, and the erase also skips the point that
    // slides into its place, so passes repeat until one removes nothing.
    for (bool changed = true; changed && p.size() >= 3;) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            b2Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            float scale = (b - a).Length() * (c - b).Length();
            // The dot product spares spikes: in (0,0), (1,0), (2,0) the middle point goes, but in
            // (0,0), (2,0), (1,0) the path doubles back and it stays.
            if (std::fabs(Cross(a, b, c)) <= kTurnEps * scale && b2Dot(b - a, c - b) >= 0) {
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
}

bool IsConvex(const std::vector<b2Vec2>& p, const std::vector<int>& idx) {
    size_t n = idx.size();
    for (size_t i = 0; i < n; ++i) {
        b2Vec2 a = p[idx[i]], b = p[idx[(i + 1) % n]], c = p[idx[(i + 2) % n]];
        if (Cross(a, b, c) < -kTurnEps * (b - a).Length() * (c - b).Length()) return false;
    }
    return true;
}

// Needs a counter-clockwise triangle. A point on the border counts as inside and so blocks the
// ear.
bool InTriangle(b2Vec2 q, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
}

// Needs at least three counter-clockwise points. Each clip removes one vertex, so a fully clipped
// outline of n points gives at most n - 2 triangles.
void EarClip(const std::vector<b2Vec2>& p, std::vector<std::vector<int>>& tris) {
    std::vector<int> ring(p.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
    while (ring.size() > 3) {
        size_t n = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
            if (Cross(p[ia], p[ib], p[ic]) <= 0) continue;  // reflex: not an ear
            bool blocked = false;
            for (int j : ring)
                if (j != ia && j != ib && j != ic && InTriangle(p[j], p[ia], p[ib], p[ic])) {
                    blocked = true;
                    break;
                }
            if (blocked) continue;
            tris.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (!clipped) return;  // not a simple outline: keep what was found
    }
    if (Cross(p[ring[0]], p[ring[1]], p[ring[2]]) > 0) tris.push_back(ring);
}

// Joins a and b across their shared edge when the result is convex and small enough.
bool TryMerge(const std::vector<b2Vec2>& p, std::vector<int>& a, const std::vector<int>& b) {
    size_t na = a.size(), nb = b.size();
    // The two shared vertices count once: two triangles make 3 + 3 - 2 = 4.
    if (na + nb - 2 > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    for (size_t i = 0; i < na; ++i) {
        int u = a[i], v = a[(i + 1) % na];
        for (size_t j = 0; j < nb; ++j) {
            // Both polygons run counter-clockwise, so the shared edge appears in opposite
            // directions.
            if (b[j] != v || b[(j + 1) % nb] != u) continue;
            // a from v round to u, then b's vertices strictly between u and v.
            std::vector<int> merged;
            // For a = {0,1,2} and b = {0,2,3} the shared edge is u = 2, v = 0; a gives 0, 1, 2 and
            // b adds 3.
            for (size_t k = 0; k < na; ++k) merged.push_back(a[(i + 1 + k) % na]);
            for (size_t k = 2; k < nb; ++k) merged.push_back(b[(j + k) % nb]);
            if (!IsConvex(p, merged)) return false;
            a = std::move(merged);
            return true;
        }
    }
    return false;
}
}  // namespace

// Compacts in place, measuring from the last point kept, not the last one read, so a run of tiny
// steps still leaves a point once it has moved far enough.
void WeldPoints(std::vector<b2Vec2>& points, bool closed) {
    constexpr float kMin2 = b2_linearSlop * b2_linearSlop;
    size_t out = 0;
    for (size_t i = 0; i < points.size(); ++i)
        if (out == 0 || b2DistanceSquared(points[out - 1], points[i]) > kMin2)
            points[out++] = points[i];
    points.resize(out);
    while (closed && points.size() > 1 && b2DistanceSquared(points.back(), points.front()) <= kMin2)
        points.pop_back();
}

void ConvexPieces(const std::vector<b2Vec2>& outline, std::vector<std::vector<b2Vec2>>& pieces) {
    pieces.clear();
    std::vector<b2Vec2> p = outline;
    Normalize(p);
    if (p.size() < 3 || SignedArea(p) < kMinArea) return;

    std::vector<std::vector<int>> polys;
    std::vector<int> all(p.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    if (p.size() <= static_cast<size_t>(b2_maxPolygonVertices) && IsConvex(p, all)) {
        polys.push_back(all);
    } else {
        EarClip(p, polys);
        // The search starts afresh after each merge because the erase shifts the indices; it ends
        // because each merge leaves one polygon fewer.
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t i = 0; i < polys.size() && !merged; ++i)
                for (size_t j = i + 1; j < polys.size() && !merged; ++j)
                    if (TryMerge(p, polys[i], polys[j])) {
                        polys.erase(polys.begin() + static_cast<long>(j));
                        merged = true;
                    }
        }
    }
    for (const std::vector<int>& poly : polys) {
        std::vector<b2Vec2> piece;
        for (int i : poly) piece.push_back(p[i]);
        // Merging accepts straight corners, so they are removed here before the vertex count and
        // area are checked.
        Normalize(piece);
        if (piece.size() >= 3 && SignedArea(piece) >= kMinArea) pieces.push_back(std::move(piece));
    }
}

}  // namespace nb
