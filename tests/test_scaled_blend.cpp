// The output's own scaled blend gives exactly the pixels SDL's software renderer gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ArgbSurface.h"
#include "platform/ScaledBlend.h"

namespace nb {
namespace {

using Surface = ArgbSurface;

// Pixels of every kind of alpha: clear, opaque and partial, from a fixed sequence.
void Fill(Surface& surface, uint32_t seed, bool binary, bool opaque) {
    for (int y = 0; y < surface.s->h; ++y)
        for (int x = 0; x < surface.s->w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            Uint32 a = seed >> 24;
            if (opaque)
                a = 255;
            else if (binary || a % 3 == 0)
                a = a & 1 ? 255 : 0;
            surface.at(x, y) = a << 24 | (seed >> 1 & 0xFFFFFF);
        }
}

TEST(ScaledBlend, GivesSdlsPixelsOrDeclines) {
    struct Case {
        SDL_FRect to;
        SDL_Color tint;
        bool binary;
        bool written;  // false: SDL's own blitter must draw it
    };
    const Case cases[] = {
        {{4, 3, 21, 15}, {255, 255, 255, 255}, false, true},     // x3
        {{0, 0, 28, 20}, {200, 100, 50, 255}, false, true},      // x4, tinted
        {{9, 2, 20, 13}, {255, 255, 255, 90}, false, true},      // uneven scale, faded
        {{5, 5, 35, 25}, {10, 200, 255, 128}, true, true},       // binary alpha, tinted, faded
        {{6, 4, 7, 5}, {255, 255, 255, 255}, true, true},        // unscaled, binary
        {{6, 4, 7, 5}, {255, 255, 255, 255}, false, false},      // unscaled, partial alpha
        {{6, 4, 7, 5}, {255, 255, 255, 128}, true, false},       // unscaled, faded
        {{6.5f, 4, 14, 10}, {255, 255, 255, 255}, true, false},  // between pixels
        {{50, 40, 28, 20}, {255, 255, 255, 255}, true, false},   // past the edge
    };
    Surface image(9, 7);
    Fill(image, 7, false, false);
    Surface binaryImage(9, 7);
    Fill(binaryImage, 11, true, false);
    const SDL_Rect from{1, 1, 7, 5};
    for (const Case& c : cases) {
        Surface& source = c.binary ? binaryImage : image;
        Surface bySdl(64, 48), ours(64, 48);
        Fill(bySdl, 3, false, true);
        SDL_BlitSurface(bySdl.s, nullptr, ours.s, nullptr);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(bySdl.s);
        ASSERT_NE(r, nullptr);
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, source.s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(t, c.tint.a);
        SDL_RenderCopyF(r, t, &from, &c.to);
        SDL_RenderPresent(r);
        bool written = BlendScaled(ours.s, source.s, from, c.to, c.tint, c.binary);
        EXPECT_EQ(written, c.written) << "case at " << c.to.x << "," << c.to.y;
        if (written)
            ExpectSamePixels(bySdl, ours,
                             "copy to " + std::to_string(c.to.x) + "," + std::to_string(c.to.y));
        SDL_DestroyTexture(t);
        SDL_DestroyRenderer(r);
    }
}

// The picture before magnification: a 16 x 12 view shown 4 times magnified at (4, 8) of a
// 72 x 60 output. Drawing on the view and then magnifying must give the output SDL gives
// when it draws on the magnified picture, clipped to it.
struct UnmagnifiedCase {
    SDL_FRect at;  // output pixels
    bool fill;     // a rectangle of colour instead of a copy of the image
    SDL_Color tint;
    bool written;  // false: declined, to be drawn on the output
};

class UnmagnifiedBlend : public ::testing::TestWithParam<UnmagnifiedCase> {
protected:
    static constexpr int kRatio = 4, kLeft = 4, kTop = 8;
    Surface view{16, 12}, image{9, 7};
    UnmagnifiedBlend() {
        Fill(view, 5, false, true);
        Fill(image, 13, false, false);
    }
    void Magnify(Surface& from, Surface& to) {
        for (int y = 0; y < to.s->h; ++y)
            for (int x = 0; x < to.s->w; ++x) {
                const int vx = (x - kLeft) / kRatio, vy = (y - kTop) / kRatio;
                const bool in = x >= kLeft && y >= kTop && vx < from.s->w && vy < from.s->h;
                to.at(x, y) = in ? from.at(vx, vy) : 0xFF000000u;
            }
    }
};

TEST_P(UnmagnifiedBlend, GivesSdlsPixelsOnceMagnifiedOrDeclines) {
    const UnmagnifiedCase& c = GetParam();
    const SDL_Rect from{1, 1, 7, 5};
    Surface bySdl(72, 60), ours(72, 60), before(16, 12);
    Magnify(view, bySdl);
    SDL_BlitSurface(view.s, nullptr, before.s, nullptr);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(bySdl.s);
    ASSERT_NE(r, nullptr);
    const SDL_Rect picture{kLeft, kTop, 16 * kRatio, 12 * kRatio};
    SDL_RenderSetClipRect(r, &picture);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, image.s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(t, c.tint.a);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.tint.r, c.tint.g, c.tint.b, c.tint.a);
    if (c.fill)
        SDL_RenderFillRectF(r, &c.at);
    else
        SDL_RenderCopyF(r, t, &from, &c.at);
    SDL_RenderPresent(r);
    const Unmagnified to{view.s, kRatio, kLeft, kTop};
    const bool written = c.fill ? FillUnmagnified(to, c.at, c.tint)
                                : BlendUnmagnified(to, image.s, from, c.at, c.tint, false);
    EXPECT_EQ(written, c.written);
    if (written) {
        Magnify(view, ours);
        ExpectSamePixels(bySdl, ours, "drawn on the view");
    } else {
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) ASSERT_EQ(view.at(x, y), before.at(x, y));
    }
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnmagnifiedBlend,
    ::testing::Values(
        UnmagnifiedCase{{8, 12, 28, 20}, false, {255, 255, 255, 255}, true},    // a texel a square
        UnmagnifiedCase{{12, 16, 56, 40}, false, {200, 90, 40, 160}, true},     // 2 x 2 squares
        UnmagnifiedCase{{4, 8, 28, 20}, false, {255, 255, 255, 255}, true},     // at the corner
        UnmagnifiedCase{{10, 12, 28, 20}, false, {255, 255, 255, 255}, false},  // off the grid
        UnmagnifiedCase{{8, 12, 21, 15}, false, {255, 255, 255, 255}, false},   // 3 px a texel
        UnmagnifiedCase{{8, 12, 20, 16}, false, {255, 255, 255, 255}, false},   // texels split
        UnmagnifiedCase{{48, 40, 28, 20}, false, {255, 255, 255, 255}, false},  // past the edge
        UnmagnifiedCase{{0, 0, 72, 60}, true, {255, 255, 255, 128}, true},      // over the bars
        UnmagnifiedCase{{-60, -40, 400, 300}, true, {30, 10, 40, 140}, true},   // far beyond
        UnmagnifiedCase{{12, 20, 8, 4}, true, {250, 0, 0, 255}, true},          // opaque
        UnmagnifiedCase{{100, 100, 8, 8}, true, {250, 0, 0, 255}, true},        // off the picture
        UnmagnifiedCase{{13, 20, 8, 4}, true, {250, 0, 0, 90}, false}));        // off the grid

}  // namespace
}  // namespace nb
