#include "platform/ScaledBlend.h"

#include <algorithm>

#include "platform/Render.h"

namespace nb {

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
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
    const int x = static_cast<int>(to.x), y = static_cast<int>(to.y), w = static_cast<int>(to.w),
              h = static_cast<int>(to.h);
    if (x != to.x || y != to.y || w != to.w || h != to.h || w <= 0 || h <= 0) return false;
    if (x < 0 || y < 0 || x + w > out->w || y + h > out->h) return false;
    if (from.w <= 0 || from.h <= 0) return false;
    const bool argb = out->format->format == SDL_PIXELFORMAT_ARGB8888;
    if (!argb && out->format->format != SDL_PIXELFORMAT_RGB888) return false;
    // Unscaled partial alpha takes SDL's blitter with its own rounding.
    if (w == from.w && h == from.h && !(binaryAlpha && tint.a == 255)) return false;
    // SDL's scaling steps: 16.16 fixed point, starting half a step in.
    const Uint64 incX = (Uint64(from.w) << 16) / w, incY = (Uint64(from.h) << 16) / h;
    Uint64 posY = incY / 2;
    for (int dy = 0; dy < h; ++dy, posY += incY) {
        const auto* src =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) +
                                            size_t(from.y + (posY >> 16)) * image->pitch) +
            from.x;
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                              size_t(y + dy) * out->pitch) +
                    x;
        Uint64 posX = incX / 2;
        for (int dx = 0; dx < w; ++dx, posX += incX) {
            const Uint32 p = src[posX >> 16];
            unsigned a = (p >> 24) * tint.a / 255;
            if (a == 0) continue;
            unsigned r = (p >> 16 & 0xFF) * tint.r / 255, g = (p >> 8 & 0xFF) * tint.g / 255,
                     b = (p & 0xFF) * tint.b / 255;
            if (a == 255) {
                dst[dx] = 0xFF000000u | r << 16 | g << 8 | b;
                continue;
            }
            r = r * a / 255;
            g = g * a / 255;
            b = b * a / 255;
            const Uint32 d = dst[dx];
            const unsigned keep = 255 - a;
            r += keep * (d >> 16 & 0xFF) / 255;
            g += keep * (d >> 8 & 0xFF) / 255;
            b += keep * (d & 0xFF) / 255;
            const unsigned outA = argb ? a + keep * (d >> 24) / 255 : 0xFF;
            dst[dx] = outA << 24 | r << 16 | g << 8 | b;
        }
    }
    return true;
}

}  // namespace nb
