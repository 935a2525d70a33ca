#include "platform/ScaledBlend.h"

#include <algorithm>

#include "platform/Render.h"

namespace nb {

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// SDL's blend of texel `p`, modulated by `tint`, over `d`: every step divides by 255 and
// truncates, as SDL's does. An RGB888 output keeps no alpha.
inline Uint32 BlendPixel(Uint32 p, Uint32 d, SDL_Color tint, bool argb) {
    unsigned a = (p >> 24) * tint.a / 255;
    if (a == 0) return d;
    unsigned r = (p >> 16 & 0xFF) * tint.r / 255, g = (p >> 8 & 0xFF) * tint.g / 255,
             b = (p & 0xFF) * tint.b / 255;
    if (a == 255) return 0xFF000000u | r << 16 | g << 8 | b;
    r = r * a / 255;
    g = g * a / 255;
    b = b * a / 255;
    const unsigned keep = 255 - a;
    r += keep * (d >> 16 & 0xFF) / 255;
    g += keep * (d >> 8 & 0xFF) / 255;
    b += keep * (d & 0xFF) / 255;
    const unsigned outA = argb ? a + keep * (d >> 24) / 255 : 0xFF;
    return outA << 24 | r << 16 | g << 8 | b;
}

Uint32* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + size_t(y) * s->pitch);
}

// The copy's rectangle in whole output pixels, when BlendScaled gives SDL's pixels for it.
bool Reproducible(const SDL_Rect& from, const SDL_FRect& to, SDL_Color tint, bool binaryAlpha,
                  SDL_Rect& r) {
    r = {static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w),
         static_cast<int>(to.h)};
    if (r.x != to.x || r.y != to.y || r.w != to.w || r.h != to.h || r.w <= 0 || r.h <= 0)
        return false;
    if (from.w <= 0 || from.h <= 0) return false;
    // Unscaled partial alpha takes SDL's blitter with its own rounding.
    return !(r.w == from.w && r.h == from.h && !(binaryAlpha && tint.a == 255));
}

// SDL's scaling steps along an axis of `n` output pixels showing `texels`: 16.16 fixed
// point, starting half a step in.
struct Steps {
    Uint64 inc;
    Steps(int texels, int n) : inc((Uint64(texels) << 16) / n) {}
    int TexelAt(int outputPixel) const {
        return static_cast<int>((inc / 2 + outputPixel * inc) >> 16);
    }
    // Every run of `ratio` output pixels from the first takes one texel.
    bool WholeSquares(int n, int ratio) const {
        for (int first = 0; first < n; first += ratio)
            if (TexelAt(first) != TexelAt(first + ratio - 1)) return false;
        return true;
    }
};

// Blends into the target's `cols` x `rows` pixels from (x, y) the copy of `from` over
// `w` x `h` output pixels, target pixel (i, j) taking the texel of output pixel
// (i * ratio, j * ratio).
void BlendRows(SDL_Surface* target, int x, int y, int cols, int rows, int ratio,
               const SDL_Surface* image, const SDL_Rect& from, int w, int h, SDL_Color tint) {
    const bool argb = target->format->format == SDL_PIXELFORMAT_ARGB8888;
    const Steps stepX(from.w, w), stepY(from.h, h);
    const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    for (int j = 0; j < rows; ++j) {
        const auto* src = reinterpret_cast<const Uint32*>(
                              static_cast<const Uint8*>(image->pixels) +
                              size_t(from.y + stepY.TexelAt(j * ratio)) * image->pitch) +
                          from.x;
        Uint32* dst = Row(target, y + j) + x;
        if (untinted) {
            // Most UI art: no tint, texels mostly clear or opaque.
            for (int i = 0; i < cols; ++i) {
                const Uint32 p = src[stepX.TexelAt(i * ratio)];
                if (p >> 24 == 0xFF)
                    dst[i] = p;
                else if (p >> 24)
                    dst[i] = BlendPixel(p, dst[i], tint, argb);
            }
            continue;
        }
        for (int i = 0; i < cols; ++i)
            dst[i] = BlendPixel(src[stepX.TexelAt(i * ratio)], dst[i], tint, argb);
    }
}

bool OnSquares(const Unmagnified& to, const SDL_Rect& r) {
    const int k = to.ratio, x = r.x - to.left, y = r.y - to.top;
    return x >= 0 && y >= 0 && x + r.w <= to.pixels->w * k && y + r.h <= to.pixels->h * k &&
           x % k == 0 && y % k == 0 && r.w % k == 0 && r.h % k == 0;
}

}  // namespace

SDL_Color TintBytes(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

bool WritesDirectly(SDL_Renderer* renderer, SDL_Surface* out, const Texture& texture,
                    SDL_Texture* tinted) {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    return out && texture.pixels && texture.pointFilter() &&
           SDL_GetTextureBlendMode(tinted, &mode) == 0 && mode == SDL_BLENDMODE_BLEND &&
           SDL_RenderFlush(renderer) == 0;
}

bool BlendScaled(SDL_Surface* out, const SDL_Surface* image, const SDL_Rect& from,
                 const SDL_FRect& to, SDL_Color tint, bool binaryAlpha) {
    SDL_Rect r;
    if (!Reproducible(from, to, tint, binaryAlpha, r)) return false;
    if (r.x < 0 || r.y < 0 || r.x + r.w > out->w || r.y + r.h > out->h) return false;
    if (out->format->format != SDL_PIXELFORMAT_ARGB8888 &&
        out->format->format != SDL_PIXELFORMAT_RGB888)
        return false;
    BlendRows(out, r.x, r.y, r.w, r.h, 1, image, from, r.w, r.h, tint);
    return true;
}

bool OnUnmagnifiedSquares(const Unmagnified& to, const SDL_Rect& from, const SDL_FRect& at,
                          SDL_Color tint, bool binaryAlpha) {
    SDL_Rect r;
    return Reproducible(from, at, tint, binaryAlpha, r) && OnSquares(to, r) &&
           Steps(from.w, r.w).WholeSquares(r.w, to.ratio) &&
           Steps(from.h, r.h).WholeSquares(r.h, to.ratio);
}

bool BlendUnmagnified(const Unmagnified& to, const SDL_Surface* image, const SDL_Rect& from,
                      const SDL_FRect& at, SDL_Color tint, bool binaryAlpha) {
    if (!OnUnmagnifiedSquares(to, from, at, tint, binaryAlpha)) return false;
    SDL_Rect r;
    Reproducible(from, at, tint, binaryAlpha, r);
    const int k = to.ratio;
    BlendRows(to.pixels, (r.x - to.left) / k, (r.y - to.top) / k, r.w / k, r.h / k, k, image, from,
              r.w, r.h, tint);
    return true;
}

bool FillUnmagnified(const Unmagnified& to, const SDL_FRect& at, SDL_Color color) {
    SDL_Rect r{static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(at.w),
               static_cast<int>(at.h)};
    if (r.x != at.x || r.y != at.y || r.w != at.w || r.h != at.h) return false;
    const int k = to.ratio;
    const SDL_Rect picture{to.left, to.top, to.pixels->w * k, to.pixels->h * k};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&r, &picture, &shown)) return true;  // SDL draws nothing either
    if (!OnSquares(to, shown)) return false;
    const int x = (shown.x - to.left) / k, y = (shown.y - to.top) / k;
    // BlendPixel of a white texel tinted by the colour: the colour's part is the same for
    // every pixel and the part kept of each channel below is looked up (a fade covers the
    // whole picture). No channel's sum passes 255.
    const Uint32 over = BlendPixel(0xFFFFFFFFu, 0, color, true);
    const unsigned keep = 255u - color.a;
    Uint8 kept[256];
    for (unsigned v = 0; v < 256; ++v) kept[v] = static_cast<Uint8>(keep * v / 255);
    for (int j = 0; j < shown.h / k; ++j) {
        Uint32* dst = Row(to.pixels, y + j) + x;
        for (int i = 0; i < shown.w / k; ++i) {
            const Uint32 d = dst[i];
            dst[i] = over + (Uint32(kept[d >> 24]) << 24 | Uint32(kept[d >> 16 & 0xFF]) << 16 |
                             Uint32(kept[d >> 8 & 0xFF]) << 8 | kept[d & 0xFF]);
        }
    }
    return true;
}

}  // namespace nb
