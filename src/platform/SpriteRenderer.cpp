// Sprite renderers and masks: where a sprite lands in the world and how it is drawn.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "common/SaturatingInt.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/RowBands.h"

namespace nb {

// Places sprites in the world and draws them, either once or repeated over a tiled area. LayoutOf
// turns scale, flips and pivot into a rectangle around the pivot, and both WorldBounds and
// DrawWorld start from it, so bounds and drawing agree. DrawWorld then takes one of three ways:
// DrawTiled for tiled areas, a ready-mirrored texture for unrotated sprites, and SDL's rotating
// copy for the rest. Sorting layer names live in one shared list, and a layer's number is its
// index there.
NB_REGISTER(SpriteRenderer, Component) {
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
    t.Field("sortingLayer", &SpriteRenderer::sortingLayer);
    t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    t.Field("tiled", &SpriteRenderer::tiled);
    t.Field("tileSize", &SpriteRenderer::tileSize);
    t.Field("textureOffset", &SpriteRenderer::textureOffset);
    t.Field("maskInteraction", &SpriteRenderer::maskInteraction);
}

NB_REGISTER(SpriteMask, Component) { t.Field("size", &SpriteMask::size); }

namespace {

constexpr float kDeg = 3.14159265358979f / 180.0f;
// View pixels per world unit, as opposed to a sprite's own pixelsPerUnit, which counts its texels.
// A sprite with 32 texels per unit is drawn at half a view pixel per texel.
constexpr float kPixelsPerUnit = 16.0f;

std::vector<std::string>& SortingLayers() {
    static std::vector<std::string> names{"Default"};
    return names;
}

// The drawn rectangle in world units around the pivot: `left`/`below` are the distances
// from the pivot to the left and bottom edges after flips.
struct Layout {
    float w, h, left, below;
    bool flipH, flipV;
};

// Needs a sprite even for tiled areas, because the pivot comes from it; callers check for null
// first.
Layout LayoutOf(const SpriteRenderer& r) {
    Vec2 scale = r.transform().lossyScale();
    Vec2 size = r.tiled ? r.tileSize : r.sprite->size();
    Layout l;
    // The size drops the sign of the scale, which counts as a flip below.
    l.w = size.x * std::fabs(scale.x);
    l.h = size.y * std::fabs(scale.y);
    // Flips (and negative scales) mirror the sprite about its pivot; tiled areas never flip.
    l.flipH = !r.tiled && (r.flipX != (scale.x < 0));
    // A flip and a negative scale cancel out: flipY with scale.y = -1 draws the sprite upright.
    l.flipV = !r.tiled && (r.flipY != (scale.y < 0));
    // With pivot.x 0.25 and a width of 4, the left edge is 1 unit from the pivot, or 3 when
    // flipped.
    l.left = (l.flipH ? 1 - r.sprite->pivot.x : r.sprite->pivot.x) * l.w;
    l.below = (l.flipV ? 1 - r.sprite->pivot.y : r.sprite->pivot.y) * l.h;
    return l;
}

// The opaque rows of a partly clear strip are copied from an unblended twin of its texture.
SDL_Texture* UnblendedRowsOf(const Sprite& s) {
    auto opaque = [](RowKind k) { return k == RowKind::Opaque; };
    // Unblended may create a second texture, so it is asked for only when opaque rows are mixed
    // with others.
    const bool some = std::any_of(s.rows.begin(), s.rows.end(), opaque);
    return some && !std::all_of(s.rows.begin(), s.rows.end(), opaque) ? s.texture->Unblended()
                                                                      : nullptr;
}

// Repeats the sprite over the area whose top-left view pixel is (left, top), starting at
// the texel that `offset` (in repeats) selects; whole texels, rows laid from the bottom.
void DrawTiled(SDL_Renderer* renderer, const Sprite& s, const DrawContext& ctx, float left,
               float top, int areaTexelsW, int areaTexelsH, float kx, float ky, Vec2 offset) {
    // Taking away the floor wraps negative offsets: -0.25 becomes 0.75, or texel 12 of 16. The
    // remainder catches a fraction that rounds up to 1, which would start one texel past the end.
    int u0 = SaturatingInt((offset.x - std::floor(offset.x)) * s.w) % s.w;
    int v0 = SaturatingInt((offset.y - std::floor(offset.y)) * s.h) % s.h;
    float bottom = top + areaTexelsH * ky;
    float viewW = (ctx.viewMax.x - ctx.viewMin.x) * kPixelsPerUnit;
    float viewH = (ctx.viewMax.y - ctx.viewMin.y) * kPixelsPerUnit;
    SDL_Texture* unblended = UnblendedRowsOf(s);
    // Only the first strip starts inside the sprite; later ones start at its edge. A height of 16
    // with v0 = 4 over 40 texels gives strips of 12, 16 and 12.
    for (int vy = 0, v = v0; vy < areaTexelsH; v = 0) {
        int rowH = std::min(s.h - v, areaTexelsH - vy);
        float dstY = bottom - (vy + rowH) * ky;
        // Advanced before the visibility test, so that skipping a strip still moves the loop on.
        vy += rowH;
        if (dstY > viewH || dstY + rowH * ky < 0) continue;
        for (int ux = 0, u = u0; ux < areaTexelsW; u = 0) {
            int colW = std::min(s.w - u, areaTexelsW - ux);
            float dstX = left + ux * kx;
            ux += colW;
            if (dstX > viewW || dstX + colW * kx < 0) continue;
            // `v` counts up from the sprite's bottom, but texture rows count down from the top:
            // for a height of 16, v = 4 and rowH = 12 start at row 0.
            SDL_Rect src{s.x + u, s.y + (s.h - v - rowH), colW, rowH};
            SDL_FRect dst{dstX, dstY, colW * kx, rowH * ky};
            CopyInRowBands(renderer, s.texture->sdl, unblended, src, dst,
                           s.rows.data() + (src.y - s.y));
        }
    }
}

}  // namespace

int SortingLayerIndex(const std::string& name) {
    const auto& names = SortingLayers();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    // An unknown name falls back to the first layer.
    return 0;
}

void SetSortingLayers(std::vector<std::string> names) { SortingLayers() = std::move(names); }

// Gives the upright box around the rotated corners, or a single point at the position when there
// is no sprite.
void SpriteRenderer::WorldBounds(Vec2& min, Vec2& max) const {
    Vec2 p = transform().position().xy();
    if (!sprite) {
        min = max = p;
        return;
    }
    Layout l = LayoutOf(*this);
    // Tiled areas are drawn without rotation, so their bounds ignore it too.
    float a = tiled ? 0.0f : transform().rotation() * kDeg;
    float c = std::cos(a), s = std::sin(a);
    min = {1e30f, 1e30f};
    max = {-1e30f, -1e30f};
    const Vec2 corners[4] = {{-l.left, -l.below},
                             {l.w - l.left, -l.below},
                             {-l.left, l.h - l.below},
                             {l.w - l.left, l.h - l.below}};
    for (Vec2 k : corners) {
        // Turns the corner counterclockwise around the pivot: (2, 0) at 90 degrees lands at (0,
        // 2).
        Vec2 w{p.x + k.x * c - k.y * s, p.y + k.x * s + k.y * c};
        min = {std::min(min.x, w.x), std::min(min.y, w.y)};
        max = {std::max(max.x, w.x), std::max(max.y, w.y)};
    }
}

void SpriteRenderer::DrawWorld(const DrawContext& ctx) const {
    // DrawTiled divides by the sprite's size and steps by it, so zero sizes must stop here.
    if (!sprite || !sprite->texture->sdl || sprite->w <= 0 || sprite->h <= 0) return;
    if (sprite->transparent || Invisible(color)) return;
    SDL_Texture* tex = sprite->texture->sdl;
    Vec2 p = transform().position().xy();
    float pivotX = ctx.ToPixelX(p.x), pivotY = ctx.ToPixelY(p.y);
    Layout l = LayoutOf(*this);
    if (tiled) {
        Vec2 scale = transform().lossyScale();
        float texel = kPixelsPerUnit / sprite->pixelsPerUnit;
        float kx = texel * std::fabs(scale.x), ky = texel * std::fabs(scale.y);
        // The area is counted in whole texels: 2.5 units at 16 texels per unit make 40.
        int areaW = SaturatingInt(SnapPixel(tileSize.x * sprite->pixelsPerUnit));
        int areaH = SaturatingInt(SnapPixel(tileSize.y * sprite->pixelsPerUnit));
        float left = SnapPixel(pivotX - l.left * kPixelsPerUnit);
        // World y points up and view y down, so the part above the pivot is subtracted.
        float top = SnapPixel(pivotY - (l.h - l.below) * kPixelsPerUnit);
        TintTexture(tex, color);
        DrawTiled(ctx.renderer, *sprite, ctx, left, top, areaW, areaH, kx, ky, textureOffset);
        return;
    }
    SDL_FRect dst{SnapPixel(pivotX - l.left * kPixelsPerUnit),
                  SnapPixel(pivotY - (l.h - l.below) * kPixelsPerUnit), l.w * kPixelsPerUnit,
                  l.h * kPixelsPerUnit};
    // Measured from the snapped corner, so the sprite still turns around its exact pivot.
    SDL_FPoint centre{pivotX - dst.x, pivotY - dst.y};
    SDL_Rect src{sprite->x, sprite->y, sprite->w, sprite->h};
    int flip = (l.flipH ? SDL_FLIP_HORIZONTAL : 0) | (l.flipV ? SDL_FLIP_VERTICAL : 0);
    // World angles run counterclockwise, SDL's clockwise.
    const double angle = -transform().rotation();
    if (angle == 0) {
        if (SDL_Texture* mirrored = sprite->texture->Mirrored(flip)) {
            const Texture& t = *sprite->texture;
            // The copy mirrors the whole image, so the cell moves: at x = 16 and 16 wide in a
            // 64-wide image, it is found at 32.
            if (l.flipH) src.x = t.width - src.x - src.w;
            if (l.flipV) src.y = t.height - src.y - src.h;
            TintTexture(mirrored, color);
            SDL_RenderCopyF(ctx.renderer, mirrored, &src, &dst);
            return;
        }
    }
    TintTexture(tex, color);
    SDL_RenderCopyExF(ctx.renderer, tex, &src, &dst, angle, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

}  // namespace nb
