/*
 * Casts one ray downward and switches on the first child of the object it hits; the marker stays
 * lit until the caller or other code switches it off.
 */
#include "boss/DangerMarkers.h"

#include "platform/World.h"

namespace nb {
namespace {

constexpr float kRayLength = 100;

}  // namespace

GameObject* LightMarkerBelow(const Component& caster, Vec2 from, LayerMask ground) {
    const RaycastHit2D hit =
        caster.gameObject()->world().physics().Raycast(from, Vec2::Down(), kRayLength, ground);
    GameObject* tile = hit.collider ? hit.object() : nullptr;
    if (!tile || tile->transform().childCount() == 0) return nullptr;
    GameObject* marker = tile->transform().GetChild(0)->gameObject();
    marker->SetActive(true);
    return marker;
}

}  // namespace nb
