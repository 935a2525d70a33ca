// A blended copy drawn in bands of rows, clear ones left out and opaque ones copied, gives
// the pixels of the whole copy.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ArgbSurface.h"
#include "platform/RowBands.h"

namespace nb {
namespace {

using Surface = ArgbSurface;

// Rows 0-2 clear, 3 with one faint pixel, 4-6 clear, 7-9 partly clear, 10-11 opaque.
void PaintStrip(Surface& image) {
    uint32_t seed = 17;
    for (int y = 0; y < image.s->h; ++y)
        for (int x = 0; x < image.s->w; ++x) {
            // Unsigned arithmetic wraps modulo 2^32, so the fixed seed paints the same picture in
            // each run.
            seed = seed * 1664525u + 1013904223u;
            Uint32 a = 0;
            if (y == 3 && x == 5) a = 1;
            // The condition groups as (y >= 10 || seed >> 31) ? 255 : ..., so rows 10 and 11 are
            // fully opaque. In rows 7 to 9 a set top bit gives 255, and otherwise the next seven
            // bits give 0 to 127.
            if (y >= 7) a = y >= 10 || seed >> 31 ? 255 : seed >> 24 & 0x7F;
            image.at(x, y) = a << 24 | (seed >> 3 & 0xFFFFFF);
        }
}

TEST(RowBands, GiveTheWholeCopysPixels) {
    struct Case {
        SDL_Rect src;
        SDL_FRect dst;
        Uint8 alpha;
        SDL_Color tint;
    };
    const Case cases[] = {
        {{0, 0, 10, 12}, {3, 2, 10, 12}, 255},        // the whole strip
        {{2, 1, 6, 10}, {5, 4, 6, 10}, 160},          // part of it, faded
        {{0, 0, 10, 12}, {-4, -6, 10, 12}, 255},      // past the top left of the target
        {{0, 0, 10, 12}, {14, 9, 10, 12}, 255},       // past the bottom right
        {{0, 0, 10, 12}, {3.5f, 2.5f, 10, 12}, 255},  // between pixels: drawn whole
        {{0, 0, 10, 12}, {3, 2, 20, 24}, 255},        // scaled: drawn whole
    };
    Surface image(10, 12);
    PaintStrip(image);
    std::vector<RowKind> rows;
    ClassifyRows(image.s->pixels, image.s->pitch, 10, 12, rows);
    using K = RowKind;
    // A single pixel of alpha 1 is enough to make row 3 Mixed; leaving it out as clear would lose
    // that pixel.
    EXPECT_EQ(rows,
              (std::vector<RowKind>{K::Clear, K::Clear, K::Clear, K::Mixed, K::Clear, K::Clear,
                                    K::Clear, K::Mixed, K::Mixed, K::Mixed, K::Opaque, K::Opaque}));
    for (const Case& c : cases) {
        for (bool twin : {false, true}) {
            // Both targets start with the same opaque gradient. Red reaches 19 * 12 = 228 and blue
            // 15 * 15 = 225, so neither overflows its byte, and a row drawn in the wrong place
            // meets a different background.
            Surface whole(20, 16), banded(20, 16);
            for (Surface* s : {&whole, &banded})
                for (int y = 0; y < 16; ++y)
                    for (int x = 0; x < 20; ++x)
                        s->at(x, y) = 0xFF000000u | (x * 12) << 16 | y * 15;
            for (Surface* s : {&whole, &banded}) {
                SDL_Renderer* r = SDL_CreateSoftwareRenderer(s->s);
                ASSERT_NE(r, nullptr);
                SDL_Texture* t = SDL_CreateTextureFromSurface(r, image.s);
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                // At alpha 160 even an Opaque row lets the background through, so its kind alone
                // does not allow a plain overwrite.
                SDL_SetTextureAlphaMod(t, c.alpha);
                SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
                SDL_Texture* unblended = SDL_CreateTextureFromSurface(r, image.s);
                SDL_SetTextureBlendMode(unblended, SDL_BLENDMODE_NONE);
                // The plain copy is the reference. The banded one gets the kinds starting at
                // src.y, because its first entry must describe the first source row: the second
                // case begins at row 1.
                if (s == &whole)
                    SDL_RenderCopyF(r, t, &c.src, &c.dst);
                else
                    CopyInRowBands(r, t, twin ? unblended : nullptr, c.src, c.dst,
                                   rows.data() + c.src.y);
                // SDL may queue draw calls; presenting carries them out, so the surface holds the
                // pixels before they are compared.
                SDL_RenderPresent(r);
                // Textures go before their renderer, since destroying the renderer frees the
                // textures it still has.
                SDL_DestroyTexture(unblended);
                SDL_DestroyTexture(t);
                SDL_DestroyRenderer(r);
            }
            ExpectSamePixels(whole, banded,
                             "copy to " + std::to_string(c.dst.x) + "," + std::to_string(c.dst.y) +
                                 (twin ? " with" : " without") + " the unblended twin");
        }
    }
}

}  // namespace
}  // namespace nb
