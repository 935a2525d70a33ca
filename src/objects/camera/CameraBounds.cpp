/*
 * The map's rectangle is measured once at start; late in each frame the camera's centre is then
 * limited per axis, using half the size of its current view. A map that moves or grows after start
 * is not measured again.
 */
#include "objects/camera/CameraBounds.h"

#include <algorithm>

#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/Tilemap.h"

namespace nb {
namespace {

// `centre` moved so that [centre - half, centre + half] lies in [lo, hi], or the middle of
// [lo, hi] when the view is wider than it.
float Bound(float centre, float half, float lo, float hi) {
    // This case also keeps the limits below in order, as std::clamp requires. In [0, 10] a centre
    // of 1 with half 4 becomes 4; with half 6 the result is 5.
    if (hi - lo <= 2 * half) return (lo + hi) / 2;
    return std::clamp(centre, lo + half, hi - half);
}

}  // namespace

NB_REGISTER(CameraBounds, Component) {
    t.Requires<Camera>();
    t.Field("level", &CameraBounds::level);
}

void CameraBounds::MapBounds(const GameObject& level, Vec2& min, Vec2& max) {
    bool any = false;
    min = max = level.transform().position().xy();
    for (const Transform* layer : level.transform().children()) {
        const auto* map = layer->gameObject()->GetComponent<Tilemap>();
        if (!map) continue;
        const Vec2 lo = layer->position().xy();
        const Vec2 hi{lo.x + map->width(), lo.y + map->height()};
        // The first tile layer replaces the starting corners instead of being merged with them, so
        // the level's own position does not widen the bounds.
        min = any ? Vec2{std::min(min.x, lo.x), std::min(min.y, lo.y)} : lo;
        max = any ? Vec2{std::max(max.x, hi.x), std::max(max.y, hi.y)} : hi;
        any = true;
    }
}

void CameraBounds::Start() {
    camera_ = gameObject()->GetComponent<Camera>();
    if (level) MapBounds(*level, min_, max_);
}

void CameraBounds::LateUpdate() {
    if (!level) return;
    Vec2 viewMin, viewMax;
    camera_->ViewRect(viewMin, viewMax);
    const Vec2 half{(viewMax.x - viewMin.x) / 2, (viewMax.y - viewMin.y) / 2};
    const Vec3 p = transform().position();
    const Vec3 bounded{Bound(p.x, half.x, min_.x, max_.x), Bound(p.y, half.y, min_.y, max_.y), p.z};
    if (bounded.x != p.x || bounded.y != p.y) transform().SetPosition(bounded);
}

}  // namespace nb
