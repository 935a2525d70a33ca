#pragma once
// The five probes of the walking enemies (lollipop, sweet shifter): from the corners and the
// middle of the bottom of the body's collider straight down, and from the middle of each side
// outward. A walker has the fields rb2d, colliderBody, platformLayer, bottomLeft, bottomRight,
// bottomMiddle, left, right and hits (in that order of probes).
#include "common/Vec.h"
#include "platform/Physics.h"
#include "platform/World.h"

namespace nb {

/// Places the probe origins from the body's position and the collider's half-size, and casts
/// against the walker's platformLayer: down 0.1, sideways `wallReach`.
template <class Walker>
void CastWalkerProbes(Walker& w, float wallReach) {
    constexpr float kGroundReach = 0.1f;
    const Physics& physics = w.gameObject()->world().physics();
    const Vec2 p = w.rb2d->position(), e = w.colliderBody->bounds().extents;
    w.bottomLeft = p + Vec2{-e.x, -e.y};
    w.bottomRight = p + Vec2{e.x, -e.y};
    w.bottomMiddle = p + Vec2{0, -e.y};
    w.left = p + Vec2{-e.x, 0};
    w.right = p + Vec2{e.x, 0};
    w.hits[0] = physics.Raycast(w.bottomLeft, Vec2::Down(), kGroundReach, w.platformLayer);
    w.hits[1] = physics.Raycast(w.bottomRight, Vec2::Down(), kGroundReach, w.platformLayer);
    w.hits[2] = physics.Raycast(w.bottomMiddle, Vec2::Down(), kGroundReach, w.platformLayer);
    w.hits[3] = physics.Raycast(w.left, Vec2::Left(), wallReach, w.platformLayer);
    w.hits[4] = physics.Raycast(w.right, Vec2::Right(), wallReach, w.platformLayer);
}

}  // namespace nb
