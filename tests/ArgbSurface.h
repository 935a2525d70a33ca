#pragma once
// An ARGB8888 surface for tests that compare our pixel writing with SDL's, pixel by pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace nb {

struct ArgbSurface {
    SDL_Surface* s;
    ArgbSurface(int w, int h)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~ArgbSurface() { SDL_FreeSurface(s); }
    ArgbSurface(const ArgbSurface&) = delete;
    ArgbSurface& operator=(const ArgbSurface&) = delete;
    Uint32& at(int x, int y) { return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x]; }
};

/// Fails, naming `what` and the first few pixels that differ, unless both are the same.
inline void ExpectSamePixels(ArgbSurface& bySdl, ArgbSurface& ours, const std::string& what) {
    int wrong = 0;
    for (int y = 0; y < bySdl.s->h; ++y)
        for (int x = 0; x < bySdl.s->w; ++x)
            if (bySdl.at(x, y) != ours.at(x, y) && wrong++ < 3)
                ADD_FAILURE() << what << ": pixel " << x << "," << y << ": SDL " << std::hex
                              << bySdl.at(x, y) << ", ours " << ours.at(x, y) << std::dec;
}

}  // namespace nb
