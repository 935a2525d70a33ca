#pragma once
// The union outline of tile collision polygons, for seamless chain colliders.
#include <vector>

#include "common/Vec.h"

namespace nb {

/// Merges polygons (world units, any winding, points on the 1/16 pixel grid: others are
/// rounded to it) whose insides do not overlap into closed loops around their union: solid
/// on the left of each edge (outer loops counter-clockwise, holes clockwise), shared edges
/// gone, collinear runs joined, loops that touch at a corner kept apart. Coordinates up to
/// 2^24 units and edges up to 1024 units long stay exact.
std::vector<std::vector<Vec2>> UnionOutline(const std::vector<std::vector<Vec2>>& polygons);

}  // namespace nb
