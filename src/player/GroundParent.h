#pragma once
// Dust sticks to the ground it is made on, so that dust on a moving platform rides along.
#include "common/Vec.h"
#include "platform/Physics.h"
#include "platform/World.h"

namespace nb {

/// Casts a ray of length 1 from `from` against -`up` and makes the object hit the parent of
/// `t` (the top level of the scene when nothing is hit), keeping its world position.
inline void ParentToGroundBelow(Transform& t, Vec2 from, Vec2 up, LayerMask layer) {
    RaycastHit2D hit = t.gameObject()->world().physics().Raycast(from, -up, 1, layer);
    Transform* ground = hit ? &hit.object()->transform() : nullptr;
    if (ground != t.parent()) t.SetParent(ground, true);
}

}  // namespace nb
