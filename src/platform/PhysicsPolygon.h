#pragma once
// Splitting outlines into the convex pieces Box2D polygons can hold.
#include <box2d/b2_math.h>

#include <vector>

namespace nb {

/// Splits a simple outline (either winding, convex or concave) into convex counter-clockwise
/// pieces of at most b2_maxPolygonVertices vertices: ear clipping into triangles, then merging
/// neighbours while the union stays convex. Near-duplicate points and slivers are dropped.
void ConvexPieces(const std::vector<b2Vec2>& outline, std::vector<std::vector<b2Vec2>>& pieces);

/// Drops consecutive points closer than Box2D's linear slop (closing point included when
/// `closed`).
void WeldPoints(std::vector<b2Vec2>& points, bool closed);

}  // namespace nb
