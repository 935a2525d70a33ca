// The desktop icon: the hero's first idle frame on a sky-blue tile with an ink rim, at the
// sizes desktops ask for. Reads sprites/hero.png (made by make_hero, which runs first) and
// writes icons/nibbet_32.png, _64, _128 and _256.
#include <SDL_image.h>

#include "lib/image.h"

using namespace art;
using namespace art::pal;

namespace {

constexpr int kCell = 24;  // one cell of the hero's sheet

Image heroFrame(const std::filesystem::path& sheet) {
    SDL_Surface* loaded = IMG_Load(sheet.string().c_str());
    if (!loaded) {
        std::fprintf(stderr, "%s: cannot read: %s\n", sheet.string().c_str(), IMG_GetError());
        std::exit(1);
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    Image frame(kCell, kCell);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            frame.set(x, y, Rgba{p[0], p[1], p[2], p[3]});
        }
    SDL_FreeSurface(s);
    return frame;
}

// A 32 x 32 tile: rounded sky square, a grassy strip, the hero standing on it.
Image icon32(const Image& hero) {
    Image img(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            int dx = std::max({0, 3 - x, x - 28}), dy = std::max({0, 3 - y, y - 28});
            if (dx * dx + dy * dy > 9) continue;  // rounded corners of radius 3
            bool rim = dx * dx + dy * dy > 4 || x == 0 || y == 0 || x == 31 || y == 31;
            Rgba c = y < 24 ? (y < 12 ? blueLight : blue) : (y < 26 ? mint : mintDark);
            img.set(x, y, rim ? ink : c);
        }
    // Centre the figure and stand its feet on the grass.
    int left = kCell, right = -1, bottom = -1;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            if (hero.opaque(x, y)) left = std::min(left, x), right = std::max(right, x), bottom = y;
    img.blit(hero, 16 - (left + right + 1) / 2, 25 - bottom);
    return img;
}

Image scaled(const Image& src, int factor) {
    Image out(src.w * factor, src.h * factor);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) out.set(x, y, src.get(x / factor, y / factor));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    auto root = outputDir(argc, argv);
    Image base = icon32(heroFrame(root / "sprites/hero.png"));
    for (int factor : {1, 2, 4, 8})
        scaled(base, factor).savePng(root / ("icons/nibbet_" + std::to_string(32 * factor) + ".png"));
    return 0;
}
