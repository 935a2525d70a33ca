// Canvas layout, images and the drawing of the whole canvas.
#include "platform/UI.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/ScaledBlend.h"
#include "platform/World.h"

namespace nb {

NB_REGISTER(CanvasScaler, Component) { t.Field("scaleFactor", &CanvasScaler::scaleFactor); }

NB_REGISTER(UIElement, Component) {
    t.Field("anchor", &UIElement::anchor);
    t.Field("position", &UIElement::position);
    t.Field("size", &UIElement::size);
    t.Field("pivot", &UIElement::pivot);
    t.Field("stretchWidth", &UIElement::stretchWidth);
    t.Field("sortingOrder", &UIElement::sortingOrder);
}

NB_REGISTER(Image, UIElement) {
    t.Field("sprite", &Image::sprite);
    t.Field("color", &Image::color);
    t.Field("preserveAspect", &Image::preserveAspect);
}

namespace {

// The element's parent rectangle holder: the nearest UIElement on an ancestor object,
// stopping at the canvas object.
const UIElement* ParentElement(const UIElement& e) {
    // Starts above the element's own object. The element test comes before the canvas test, so a
    // UIElement on the canvas object itself still serves as the parent.
    for (const GameObject* o = e.gameObject()->parentObject(); o; o = o->parentObject()) {
        if (auto* p = o->GetComponent<UIElement>()) return p;
        if (o->GetComponent<CanvasScaler>()) return nullptr;
    }
    return nullptr;
}

}  // namespace

namespace {

PictureRect PictureOf(const World& world) {
    // Without a renderer the defaults of PictureRect stand, so layout still has a size to work
    // with.
    if (!world.hasRenderer()) return {};
    const Renderer& r = world.renderer();
    return {r.viewX(), r.viewY(), r.referenceWidth() * r.pixelRatio(),
            r.referenceHeight() * r.pixelRatio()};
}

}  // namespace

Vec2 CanvasScaler::canvasSize() const {
    PictureRect p = PictureOf(gameObject()->world());
    return Vec2{static_cast<float>(p.w), static_cast<float>(p.h)} / scale();
}

// Takes off the picture's offset and flips y. With a 1280 x 720 picture at (0, 0) and scale 4,
// screen (640, 180) gives canvas (160, 135), since (720 - 180) / 4 = 135.
Vec2 CanvasScaler::ScreenToCanvas(Vec2 screen) const {
    PictureRect p = PictureOf(gameObject()->world());
    return {(screen.x - p.x) / scale(), (p.y + p.h - screen.y) / scale()};
}

Vec2 CanvasScaler::CanvasToScreen(Vec2 canvas) const {
    PictureRect p = PictureOf(gameObject()->world());
    return {p.x + canvas.x * scale(), p.y + p.h - canvas.y * scale()};
}

CanvasScaler* UIElement::canvas() const {
    return gameObject()->GetComponentInParent<CanvasScaler>();
}

// Resolves the parent's rectangle first, recursively up to the canvas. In a parent from (0, 0) to
// (320, 180), anchor (1, 1), position (-4, -4), size (16, 16) and pivot (1, 1) put the pivot at
// (316, 176) and the rectangle from (300, 160) to (316, 176).
void UIElement::CanvasRect(Vec2& min, Vec2& max) const {
    Vec2 parentMin, parentMax;
    if (const UIElement* p = ParentElement(*this)) {
        p->CanvasRect(parentMin, parentMax);
    } else if (const CanvasScaler* c = canvas()) {
        parentMax = c->canvasSize();
    }
    Vec2 at{parentMin.x + anchor.x * (parentMax.x - parentMin.x) + position.x,
            parentMin.y + anchor.y * (parentMax.y - parentMin.y) + position.y};
    const Vec2 extent{stretchWidth ? parentMax.x - parentMin.x + size.x : size.x, size.y};
    min = {at.x - pivot.x * extent.x, at.y - pivot.y * extent.y};
    max = min + extent;
}

bool UIElement::ContainsScreenPoint(Vec2 screen) const {
    const CanvasScaler* c = canvas();
    if (!c) return false;
    Vec2 at = c->ScreenToCanvas(screen);
    Vec2 min, max;
    CanvasRect(min, max);
    // Lower edges count as inside and upper edges do not, so a point on the border of two touching
    // elements hits just one of them.
    return at.x >= min.x && at.x < max.x && at.y >= min.y && at.y < max.y;
}

int UIElement::EffectiveSortingOrder() const {
    const UIElement* p = ParentElement(*this);
    return sortingOrder + (p ? p->EffectiveSortingOrder() : 0);
}

UIDrawContext::Rect UIDrawContext::ToOutput(Vec2 min, Vec2 max) const {
    // Each edge is rounded by itself and the size taken from the rounded edges, so elements that
    // share an edge leave no gap. y flips: canvas 20 to 36 at scale 4 with outputHeight 720 gives
    // y 576 and height 64.
    float x0 = SnapPixel(min.x), x1 = SnapPixel(max.x), y0 = SnapPixel(min.y),
          y1 = SnapPixel(max.y);
    return {originX + x0 * scale, outputHeight - y1 * scale, (x1 - x0) * scale, (y1 - y0) * scale};
}

bool Image::DrawUI(const UIDrawContext& ctx) {
    // A clear fade or an opened wipe still covers the whole output: blending it costs more
    // than all the rest of the frame and changes no pixel.
    if (Invisible(color) || (sprite && sprite->transparent)) return true;
    Vec2 min, max;
    CanvasRect(min, max);
    if (!sprite) {
        UIDrawContext::Rect r = ctx.ToOutput(min, max);
        SDL_FRect dst{r.x, r.y, r.w, r.h};
        if (ctx.unmagnified) return FillUnmagnified(*ctx.unmagnified, dst, TintBytes(color));
        SetDrawColor(ctx.renderer, color);
        SDL_RenderFillRectF(ctx.renderer, &dst);
        return true;
    }
    SDL_Texture* tex = sprite->texture->sdl;
    // Nothing to show counts as drawn: false would stop CanvasDrawing::Draw at this element.
    if (!tex || sprite->w <= 0 || sprite->h <= 0) return true;
    if (preserveAspect) {
        Vec2 box = max - min;
        // The tighter axis decides: a 64 x 32 sprite in a 100 x 100 box gets 1.5625, so it is
        // shown at 100 x 50 and moved by 25 to centre it.
        float fit = std::min(box.x / sprite->w, box.y / sprite->h);
        Vec2 shown{sprite->w * fit, sprite->h * fit};
        min = min + (box - shown) / 2;
        max = min + shown;
    }
    UIDrawContext::Rect r = ctx.ToOutput(min, max);
    SDL_FRect dst{r.x, r.y, r.w, r.h};
    SDL_Rect src{sprite->x, sprite->y, sprite->w, sprite->h};
    TintTexture(tex, color);
    const Texture& image = *sprite->texture;
    if (ctx.unmagnified)
        return WritesDirectly(ctx.renderer, ctx.unmagnified->pixels, image, tex) &&
               BlendUnmagnified(*ctx.unmagnified, image.pixels, src, dst, TintBytes(color),
                                image.binaryAlpha);
    // If any step here refuses, drawing falls through to SDL_RenderCopyF, with the surface
    // unlocked again by then.
    if (WritesDirectly(ctx.renderer, ctx.surface, image, tex) &&
        SDL_LockSurface(ctx.surface) == 0) {
        bool written =
            BlendScaled(ctx.surface, image.pixels, src, dst, TintBytes(color), image.binaryAlpha);
        SDL_UnlockSurface(ctx.surface);
        if (written) return true;
    }
    SDL_RenderCopyF(ctx.renderer, tex, &src, &dst);
    return true;
}

// Keeps raw pointers to elements and canvases, so Draw must follow before any of them is
// destroyed.
void CanvasDrawing::Collect(World& world) {
    objects_.clear();
    items_.clear();
    world.AllObjects(objects_);
    int sequence = 0;
    for (GameObject* o : objects_) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& owned : o->components()) {
            // The type test is what makes the static_cast below valid.
            if (!owned->enabled() || !owned->Type().IsA(UIElement::StaticType())) continue;
            auto* e = static_cast<UIElement*>(owned.get());
            const CanvasScaler* c = e->canvas();
            if (c && c->enabled()) items_.push_back({e->EffectiveSortingOrder(), sequence++, e, c});
        }
    }
    // std::sort does not keep equal items in place, so sequence, the order of the tree walk,
    // breaks ties.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
}

size_t CanvasDrawing::Draw(SDL_Renderer* renderer, PictureRect picture, SDL_Surface* surface,
                           const Unmagnified* unmagnified, size_t first) {
    // The bars around the picture stay black, whatever an element's size.
    const SDL_Rect clip{picture.x, picture.y, picture.w, picture.h};
    if (!unmagnified) SDL_RenderSetClipRect(renderer, &clip);
    size_t drawn = first;
    for (; drawn < items_.size(); ++drawn) {
        const Item& item = items_[drawn];
        UIDrawContext ctx{
            renderer, item.canvas->scale(),          static_cast<float>(picture.y + picture.h),
            surface,  static_cast<float>(picture.x), unmagnified};
        // Stopping rather than skipping keeps the order: a pass on the output can take the
        // returned index as its `first`, and later elements still land on top.
        if (!item.element->DrawUI(ctx)) break;
    }
    if (!unmagnified) SDL_RenderSetClipRect(renderer, nullptr);
    return drawn;
}

}  // namespace nb
