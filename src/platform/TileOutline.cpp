#include "platform/TileOutline.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

namespace nb {
namespace {

// Exact integer arithmetic on the pixel grid, so that shared edges cancel exactly.
using i64 = long long;
constexpr float kGrid = 16;

struct Pt {
    i64 x, y;
    auto operator<=>(const Pt&) const = default;
};
Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
i64 Cross(Pt a, Pt b) { return a.x * b.y - a.y * b.x; }
i64 Dot(Pt a, Pt b) { return a.x * b.x + a.y * b.y; }

struct Edge {
    Pt a, b;
};

/// An edge as an interval [lo, hi] of t = dir . p on the line dir x p = c, where dir is the
/// reduced direction with positive x (or positive y); sign says which way the edge runs.
struct Piece {
    i64 dx, dy, c, lo, hi;
    int sign;
    auto Line() const { return std::tie(dx, dy, c); }
};

Pt PointAt(const Piece& line, i64 t) {
    i64 l = line.dx * line.dx + line.dy * line.dy;
    return {(t * line.dx - line.c * line.dy) / l, (t * line.dy + line.c * line.dx) / l};
}

void AddPolygon(const std::vector<Vec2>& polygon, std::vector<Piece>& pieces) {
    std::vector<Pt> pts;
    for (Vec2 v : polygon) {
        Pt p{std::llround(v.x * kGrid), std::llround(v.y * kGrid)};
        if (pts.empty() || pts.back() != p) pts.push_back(p);
    }
    while (pts.size() > 1 && pts.back() == pts.front()) pts.pop_back();
    if (pts.size() < 3) return;
    i64 area2 = 0;
    for (size_t i = 0; i < pts.size(); ++i) area2 += Cross(pts[i], pts[(i + 1) % pts.size()]);
    if (area2 == 0) return;
    if (area2 < 0) std::reverse(pts.begin(), pts.end());
    for (size_t i = 0; i < pts.size(); ++i) {
        Pt a = pts[i], b = pts[(i + 1) % pts.size()], d = b - a;
        i64 g = std::gcd(d.x, d.y);
        Piece piece{d.x / g, d.y / g, 0, 0, 0, 1};
        if (piece.dx < 0 || (piece.dx == 0 && piece.dy < 0)) {
            piece.dx = -piece.dx;
            piece.dy = -piece.dy;
            piece.sign = -1;
        }
        Pt dir{piece.dx, piece.dy};
        piece.c = Cross(dir, a);
        piece.lo = std::min(Dot(dir, a), Dot(dir, b));
        piece.hi = std::max(Dot(dir, a), Dot(dir, b));
        pieces.push_back(piece);
    }
}

/// Splits the pieces of each line at every end point on it (T-junctions) and keeps the
/// stretches covered by an unequal number of edges each way: shared edges cancel.
std::vector<Edge> BoundaryEdges(std::vector<Piece>& pieces) {
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& a, const Piece& b) { return a.Line() < b.Line(); });
    std::vector<Edge> edges;
    std::vector<i64> breaks;
    std::vector<int> net;
    for (size_t first = 0; first < pieces.size();) {
        size_t last = first;
        while (last < pieces.size() && pieces[last].Line() == pieces[first].Line()) ++last;
        breaks.clear();
        for (size_t i = first; i < last; ++i) {
            breaks.push_back(pieces[i].lo);
            breaks.push_back(pieces[i].hi);
        }
        std::sort(breaks.begin(), breaks.end());
        breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
        net.assign(breaks.size() - 1, 0);
        for (size_t i = first; i < last; ++i) {
            size_t k =
                std::lower_bound(breaks.begin(), breaks.end(), pieces[i].lo) - breaks.begin();
            for (; breaks[k] < pieces[i].hi; ++k) net[k] += pieces[i].sign;
        }
        for (size_t k = 0; k < net.size(); ++k) {
            Pt p = PointAt(pieces[first], breaks[k]), q = PointAt(pieces[first], breaks[k + 1]);
            if (net[k] > 0) edges.push_back({p, q});
            if (net[k] < 0) edges.push_back({q, p});
        }
        first = last;
    }
    return edges;
}

/// Whether `b` turns further left than `a` from the incoming direction `in` (angles in
/// (-180, 180]).
bool TurnsMoreLeft(Pt in, Pt a, Pt b) {
    auto upper = [in](Pt v) { return Cross(in, v) > 0 || (Cross(in, v) == 0 && Dot(in, v) < 0); };
    bool ua = upper(a), ub = upper(b);
    if (ua != ub) return ub;
    return Cross(a, b) > 0;
}

bool Collinear(Pt a, Pt b, Pt c) { return Cross(b - a, c - b) == 0; }

std::vector<Pt> Simplify(const std::vector<Pt>& loop) {
    std::vector<Pt> out;
    for (Pt p : loop) {
        while (out.size() >= 2 && Collinear(out[out.size() - 2], out.back(), p)) out.pop_back();
        out.push_back(p);
    }
    size_t start = 0;
    for (bool changed = true; changed && out.size() - start >= 3;) {
        changed = false;
        if (Collinear(out[out.size() - 2], out.back(), out[start])) {
            out.pop_back();
            changed = true;
        } else if (Collinear(out.back(), out[start], out[start + 1])) {
            ++start;
            changed = true;
        }
    }
    out.erase(out.begin(), out.begin() + start);
    return out;
}

}  // namespace

std::vector<std::vector<Vec2>> UnionOutline(const std::vector<std::vector<Vec2>>& polygons) {
    std::vector<Piece> pieces;
    for (const auto& polygon : polygons) AddPolygon(polygon, pieces);
    std::vector<Edge> edges = BoundaryEdges(pieces);
    std::sort(edges.begin(), edges.end(),
              [](const Edge& e, const Edge& f) { return std::tie(e.a, e.b) < std::tie(f.a, f.b); });

    // At a vertex with several ways on, hugging the solid on the left (the sharpest left
    // turn) keeps regions that touch at a corner in loops of their own.
    std::vector<size_t> next(edges.size());
    for (size_t i = 0; i < edges.size(); ++i) {
        auto from = std::lower_bound(edges.begin(), edges.end(), edges[i].b,
                                     [](const Edge& e, Pt p) { return e.a < p; });
        Pt in = edges[i].b - edges[i].a;
        size_t best = edges.size();
        for (auto it = from; it != edges.end() && it->a == edges[i].b; ++it) {
            size_t j = it - edges.begin();
            if (best == edges.size() ||
                TurnsMoreLeft(in, edges[best].b - edges[best].a, it->b - it->a))
                best = j;
        }
        next[i] = best;
    }

    std::vector<std::vector<Vec2>> loops;
    std::vector<bool> used(edges.size(), false);
    std::vector<Pt> loop;
    for (size_t i = 0; i < edges.size(); ++i) {
        loop.clear();
        for (size_t j = i; j < edges.size() && !used[j]; j = next[j]) {
            used[j] = true;
            loop.push_back(edges[j].a);
        }
        std::vector<Pt> simple = Simplify(loop);
        if (simple.size() < 3) continue;
        std::vector<Vec2>& out = loops.emplace_back();
        for (Pt p : simple) out.push_back({p.x / kGrid, p.y / kGrid});
    }
    return loops;
}

}  // namespace nb
