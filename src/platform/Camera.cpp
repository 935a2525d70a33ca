// The camera's view of the world and the mapping between screen, viewport and world.
#include <algorithm>
#include <cmath>

#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/World.h"

namespace nb {

// Works out which part of the world a camera shows and converts points between screen, viewport
// and world. Viewport coordinates run from 0 to 1 across the view and are the middle step: a
// screen point goes through ScreenToViewportPoint and then ViewportToWorldPoint. The screen side
// rests on LetterboxOf, the world side on ViewRect, and both take their sizes from the renderer
// when there is one and from the reference size otherwise.
NB_REGISTER(Camera, Component) {
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("orthographicSize", &Camera::orthographicSize);
}

namespace {
// Depth first in scene order, without a list: objects switched on mid-level ask for it.
Camera* FirstCamera(const Transform& t) {
    // A camera that is switched off does not end the search: the children of its object are still
    // looked at.
    if (auto* cam = t.gameObject()->GetComponent<Camera>(); cam && cam->isActiveAndEnabled())
        return cam;
    for (const Transform* child : t.children())
        if (Camera* found = FirstCamera(*child)) return found;
    return nullptr;
}
}  // namespace

Camera* Camera::Main(const World& world) {
    for (const Transform* root : world.roots())
        if (Camera* found = FirstCamera(*root)) return found;
    return nullptr;
}

NB_REGISTER(PixelPerfectCamera, Component) {
    t.Field("assetsPPU", &PixelPerfectCamera::assetsPPU);
    t.Field("refResolutionX", &PixelPerfectCamera::refResolutionX);
    t.Field("refResolutionY", &PixelPerfectCamera::refResolutionY);
}

namespace {

constexpr float kPixelsPerUnit = 16.0f;

// Where the reference view sits on the screen; without a renderer, as a default window
// would show it.
struct Letterbox {
    float x, y, w, h;
};

Letterbox LetterboxOf(const Component& c) {
    World& world = c.gameObject()->world();
    if (world.hasRenderer()) {
        const Renderer& r = world.renderer();
        return {static_cast<float>(r.viewX()), static_cast<float>(r.viewY()),
                static_cast<float>(r.referenceWidth() * r.pixelRatio()),
                static_cast<float>(r.referenceHeight() * r.pixelRatio())};
    }
    RendererOptions defaults;
    int ratio = PixelRatioFor(defaults.windowWidth, defaults.windowHeight, kReferenceWidth,
                              kReferenceHeight);
    float w = static_cast<float>(kReferenceWidth * ratio),
          h = static_cast<float>(kReferenceHeight * ratio);
    return {(defaults.windowWidth - w) / 2, (defaults.windowHeight - h) / 2, w, h};
}

}  // namespace

int PixelRatioFor(int outputWidth, int outputHeight, int referenceWidth, int referenceHeight) {
    // Whole multiples only, and the tighter axis decides: a 1000x500 output with a 320x180
    // reference gives min(3, 2) = 2. An output smaller than the reference gives 0, which is raised
    // to 1.
    int ratio = std::min(outputWidth / referenceWidth, outputHeight / referenceHeight);
    return ratio < 1 ? 1 : ratio;
}

int ViewWidthFor(int outputWidth, int outputHeight) {
    // Compared as products: at exactly 16:9 the view is the reference.
    if (static_cast<long long>(outputWidth) * kReferenceHeight <=
        static_cast<long long>(outputHeight) * kReferenceWidth)
        return kReferenceWidth;
    const int ratio = PixelRatioFor(outputWidth, outputHeight, kReferenceWidth, kReferenceHeight);
    // Wider outputs show more world at the same pixel ratio, up to kWidestView. The lower bound
    // matters when the output is smaller than the reference, where the ratio is held at 1 and the
    // quotient can fall below the reference width.
    return std::clamp(outputWidth / ratio, kReferenceWidth, kWidestView);
}

void Camera::ViewRect(Vec2& min, Vec2& max) const {
    Vec2 p = transform().position().xy();
    World& world = gameObject()->world();
    const int width = world.hasRenderer() ? world.renderer().referenceWidth() : kReferenceWidth;
    const float halfW = width / kPixelsPerUnit / 2, halfH = kReferenceHeight / kPixelsPerUnit / 2;
    // Snap the corner so that every sprite lands on the same pixel grid.
    min = {SnapPixel((p.x - halfW) * kPixelsPerUnit) / kPixelsPerUnit,
           SnapPixel((p.y - halfH) * kPixelsPerUnit) / kPixelsPerUnit};
    // Measured from the snapped corner rather than from the camera's position, so snapping shifts
    // the view without changing its size.
    max = {min.x + 2 * halfW, min.y + 2 * halfH};
}

Vec2 Camera::ScreenToViewportPoint(Vec2 screen) const {
    Letterbox b = LetterboxOf(*this);
    // Screen y grows downwards and viewport y upwards, hence the flip: with b.y 40 and b.h 720,
    // screen y 40 gives 1 and 760 gives 0. Points on the bars around the view fall outside 0 to 1.
    return {(screen.x - b.x) / b.w, 1.0f - (screen.y - b.y) / b.h};
}

Vec2 Camera::ViewportToScreenPoint(Vec2 viewport) const {
    Letterbox b = LetterboxOf(*this);
    return {b.x + viewport.x * b.w, b.y + (1.0f - viewport.y) * b.h};
}

Vec2 Camera::ViewportToWorldPoint(Vec2 viewport) const {
    Vec2 min, max;
    ViewRect(min, max);
    return {min.x + viewport.x * (max.x - min.x), min.y + viewport.y * (max.y - min.y)};
}

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
    Vec2 min, max;
    ViewRect(min, max);
    return {(world.x - min.x) / (max.x - min.x), (world.y - min.y) / (max.y - min.y)};
}

int PixelPerfectCamera::pixelRatio() const {
    World& world = gameObject()->world();
    // Without a renderer this is 1, not the default window's ratio that LetterboxOf uses.
    return world.hasRenderer() ? world.renderer().pixelRatio() : 1;
}

}  // namespace nb
