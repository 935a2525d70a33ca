#pragma once
// The warning markers under ground tiles: a ray straight down finds the tile something is about
// to land on, and the tile's first child is its marker.
#include "common/Vec.h"
#include "platform/Physics.h"

namespace nb {

class Component;
class GameObject;

/// Switches on the marker of the tile below `from` (100 units down, against `ground`) and
/// returns it; null when the ray hits nothing or an object without children.
GameObject* LightMarkerBelow(const Component& caster, Vec2 from, LayerMask ground);

}  // namespace nb
