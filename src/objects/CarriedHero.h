#pragma once
// What a moving platform and the boat share: they sit on the pixel grid, and carry the hero
// by holding it as a child, pinned where it stands while it does not move by itself.
#include "common/GridSnap.h"
#include "platform/GameObject.h"

namespace nb {

/// x and y on the 1/16-unit grid (halves to even), z = 0.
inline void SnapPositionToPixelGrid(Transform& t) {
    const Vec3 p = t.position();
    t.SetPosition({SnapToPixelGrid(p.x), SnapToPixelGrid(p.y), 0});
}

/// Takes hold of `hero` (it keeps its world position) and returns its place on the carrier.
inline Vec3 TakeHold(Transform& carrier, GameObject& hero) {
    hero.transform().SetParent(&carrier, true);
    return hero.transform().localPosition();
}

/// Puts a hero that has crept less than a thousandth of a unit back where it stood, and
/// remembers its place for the next step.
inline void PinStandingHero(Transform& held, Vec3& lastPosition) {
    constexpr float kStandStillDistance = 0.001f;
    if ((held.localPosition() - lastPosition).xy().Length() < kStandStillDistance)
        held.SetLocalPosition(lastPosition);
    lastPosition = held.localPosition();
}

/// Lets go of `hero` at the top level, unless something else has taken it since (a respawn,
/// another platform).
inline void LetGo(const Transform& carrier, GameObject* hero) {
    if (hero && hero->transform().parent() == &carrier) hero->transform().SetParent(nullptr, true);
}

}  // namespace nb
