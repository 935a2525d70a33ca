/*
 * Finds the wholly transparent rows of a picture and draws it as bands that miss them out.
 * FindClearRows makes the flags once from the pixels; CopySkippingClearRows reads them on each
 * draw and falls back to one plain copy when the bands might not match it.
 */
#include "platform/ClearRows.h"

#include <SDL.h>

#include <cmath>

namespace nb {

void FindClearRows(const void* first, int pitch, int w, int h, std::vector<uint8_t>& clear) {
    clear.resize(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto* p =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(first) + size_t(y) * pitch);
        Uint32 alpha = 0;
        // Alpha is the top byte of ARGB8888, so the OR stays 0 only when each pixel's alpha is 0.
        for (int x = 0; x < w; ++x) alpha |= p[x] >> 24;
        clear[y] = alpha == 0;
    }
}

void CopySkippingClearRows(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src,
                           const SDL_FRect& dst, const uint8_t* clear) {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    const bool whole = dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y);
    if (!whole || dst.w != src.w || dst.h != src.h || SDL_GetTextureBlendMode(texture, &mode) ||
        mode != SDL_BLENDMODE_BLEND) {
        SDL_RenderCopyF(renderer, texture, &src, &dst);
        return;
    }
    for (int first = 0; first < src.h;) {
        // The band grows while the flag stays the same: flags 1, 1, 0, 0, 1 give a single copy, of
        // rows 2 and 3.
        int end = first + 1;
        while (end < src.h && clear[end] == clear[first]) ++end;
        if (!clear[first]) {
            const SDL_Rect from{src.x, src.y + first, src.w, end - first};
            const SDL_FRect to{dst.x, dst.y + float(first), dst.w, float(end - first)};
            SDL_RenderCopyF(renderer, texture, &from, &to);
        }
        first = end;
    }
}

}  // namespace nb
