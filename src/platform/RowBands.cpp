/*
 * Sorts the rows of a picture by alpha, then draws the picture as runs of equal rows so that clear
 * rows cost nothing and opaque ones skip blending. ClassifyRows fills the kinds and CopyInRowBands
 * looks them up by offset within the source rectangle.
 */
#include "platform/RowBands.h"

#include <SDL.h>

#include <cmath>

namespace nb {

void ClassifyRows(const void* first, int pitch, int w, int h, std::vector<RowKind>& rows) {
    rows.resize(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto* p =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(first) + size_t(y) * pitch);
        // The OR stays 0 only if every alpha is 0 and the AND stays 0xFF only if every alpha is
        // 255, so one pass settles both.
        Uint32 any = 0, all = 0xFF;
        for (int x = 0; x < w; ++x) {
            any |= p[x] >> 24;
            all &= p[x] >> 24;
        }
        rows[y] = any == 0 ? RowKind::Clear : all == 0xFF ? RowKind::Opaque : RowKind::Mixed;
    }
}

void CopyInRowBands(SDL_Renderer* renderer, SDL_Texture* texture, SDL_Texture* unblended,
                    const SDL_Rect& src, const SDL_FRect& dst, const RowKind* rows) {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    const bool whole = dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y);
    if (!whole || dst.w != src.w || dst.h != src.h || SDL_GetTextureBlendMode(texture, &mode) ||
        mode != SDL_BLENDMODE_BLEND) {
        SDL_RenderCopyF(renderer, texture, &src, &dst);
        return;
    }
    Uint8 alpha = 0, r = 0, g = 0, b = 0;
    SDL_GetTextureAlphaMod(texture, &alpha);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    // A faded copy blends its opaque rows too.
    if (alpha != 255) unblended = nullptr;
    if (unblended) SDL_SetTextureColorMod(unblended, r, g, b);
    // With no unblended texture, opaque rows count as mixed and join their mixed neighbours:
    // Opaque, Mixed, Mixed becomes one copy, not two.
    auto kind = [&](int row) {
        return rows[row] == RowKind::Opaque && !unblended ? RowKind::Mixed : rows[row];
    };
    for (int first = 0; first < src.h;) {
        const RowKind k = kind(first);
        int end = first + 1;
        while (end < src.h && kind(end) == k) ++end;
        if (k != RowKind::Clear) {
            const SDL_Rect from{src.x, src.y + first, src.w, end - first};
            const SDL_FRect to{dst.x, dst.y + float(first), dst.w, float(end - first)};
            SDL_RenderCopyF(renderer, k == RowKind::Opaque ? unblended : texture, &from, &to);
        }
        first = end;
    }
}

}  // namespace nb
