#pragma once
// The scaled, tinted copy of SDL's software renderer done directly on the output's pixels:
// SDL's general per-pixel path is several times slower for the same result.
#include <SDL.h>

#include "platform/Types.h"

namespace nb {

class Texture;

/// Blends the rectangle `from` of an ARGB8888 image into `to` (whole output pixels) of an
/// ARGB8888 or RGB888 surface, nearest texel, colour and alpha modulated by (r, g, b, a):
/// the pixels SDL_RenderCopy gives for it with SDL_BLENDMODE_BLEND and point filtering.
/// Returns false, writing nothing, for a copy it does not reproduce exactly (not on whole
/// pixels, partly outside the surface, or unscaled with partial alpha, which SDL blends by
/// another rule); the caller then lets SDL draw it. `binaryAlpha`: every texel of the image
/// is fully clear or fully opaque. The surface must be locked and SDL's queue flushed.
bool BlendScaled(SDL_Surface* out, const SDL_Surface* image, const SDL_Rect& from,
                 const SDL_FRect& to, SDL_Color tint, bool binaryAlpha);

/// The picture before it is magnified onto the output: an ARGB8888 surface whose pixel
/// (x, y) becomes the output's square of `ratio` x `ratio` pixels at
/// (left + x * ratio, top + y * ratio).
struct Unmagnified {
    SDL_Surface* pixels;
    int ratio, left, top;
};

/// The copy BlendScaled would make onto the output, made on the picture before it is
/// magnified: the same output pixels once it is, for a ratio² share of the work. Returns
/// false, writing nothing, unless BlendScaled would write it and every square of the output
/// it covers takes one texel (its edges on the squares' grid, its texels whole squares).
bool BlendUnmagnified(const Unmagnified& to, const SDL_Surface* image, const SDL_Rect& from,
                      const SDL_FRect& at, SDL_Color tint, bool binaryAlpha);
/// Whether BlendUnmagnified would write the copy.
bool OnUnmagnifiedSquares(const Unmagnified& to, const SDL_Rect& from, const SDL_FRect& at,
                          SDL_Color tint, bool binaryAlpha);
/// What SDL_RenderFillRect gives with SDL_BLENDMODE_BLEND over the output rectangle `at`,
/// clipped to the picture, made on the picture before it is magnified; false, writing
/// nothing, when the clipped rectangle does not lie on the squares' grid.
bool FillUnmagnified(const Unmagnified& to, const SDL_FRect& at, SDL_Color color);

/// True when copies of `texture`, as TintTexture has set up `tinted` (it or its mirror),
/// may be written with BlendScaled into `out`, the output SDL's software renderer draws
/// (null otherwise): point filtered and blended. Flushes the renderer's queued drawing so
/// that the output's pixels are current.
bool WritesDirectly(SDL_Renderer* renderer, SDL_Surface* out, const Texture& texture,
                    SDL_Texture* tinted);
/// A tint as the bytes TintTexture sets.
SDL_Color TintBytes(Color color);

}  // namespace nb
