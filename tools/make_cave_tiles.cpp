// The darker cave look of the cola levels, made from the candy-hills art by swapping colours:
//   levels/cola_caverns_tiles.png + levels/cola_caverns.tsx   the Sugar Hills tileset in cola
//       brown and caramel, with the same tile ids, names and collision shapes
//   sprites/bg_cave_deep.png, bg_cave_mist.png, bg_cave_rocks_back.png, bg_cave_rocks_far.png
//       the four parallax layers (from bg_sky_dark, bg_sky_light, bg_bushes_back, bg_bushes_far)
// It reads what make_tiles and make_backgrounds wrote into the same assets folder, so it runs
// after them; every colour it writes is one of the palette's.
#include <algorithm>
#include <map>
#include <pugixml.hpp>
#include <vector>

#include "lib/image.h"

using namespace art;

namespace {

Image loadPng(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    SDL_Surface* s =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    if (!s) {
        std::fprintf(stderr, "%s: cannot read PNG: %s\n", path.string().c_str(), SDL_GetError());
        std::exit(1);
    }
    Image img(s->w, s->h);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            img.set(x, y, {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
    }
    SDL_FreeSurface(s);
    SDL_FreeSurface(loaded);
    return img;
}

uint32_t rgb(Rgba c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

// Tiles: candy-floss grass becomes a caramel crust, biscuit soil cola-brown rock, green tufts
// caramel straws and cloud-white foam cream. Ink, sugar-crystal spikes, candy canes and the
// lemon and cherry details keep their colours, so hazards and props still read in the dark.
const std::map<uint32_t, Rgba>& tileSwaps() {
    using namespace pal;
    static const std::map<uint32_t, Rgba> swaps = {
        {rgb(pinkPale), lemonDark},
        {rgb(pinkLight), lemonDark},
        {rgb(pink), lemonDeep},
        {rgb(pinkDark), cocoa},
        {rgb(pinkDeep), cocoaDark},
        {rgb(cream), biscuitDark},
        {rgb(biscuitLight), biscuitDark},
        {rgb(biscuit), biscuitDeep},
        {rgb(biscuitDark), cocoa},
        {rgb(biscuitDeep), cocoaDark},
        {rgb(cocoa), ink},
        {rgb(cocoaDark), ink},
        {rgb(mintLight), lemonDark},
        {rgb(mint), lemonDeep},
        {rgb(mintDark), biscuitDeep},
        {rgb(mintDeep), cocoa},
        {rgb(cloud), cream},
        {rgb(cloudPink), biscuitLight},
        {rgb(cloudShade), biscuit},
        {rgb(cloudDeep), biscuitDark},
        {rgb(enamel), cream},
        {rgb(enamelShade), biscuitLight},
        {rgb(enamelDeep), biscuit},
    };
    return swaps;
}

Image swapTiles(Image img) {
    for (Rgba& c : img.px) {
        if (c.a == 0) continue;
        auto it = tileSwaps().find(rgb(c));
        if (it != tileSwaps().end()) c = it->second.withAlpha(c.a);
    }
    return img;
}

int luma(Rgba c) { return 2126 * c.r + 7152 * c.g + 722 * c.b; }

// Backgrounds: the layer's colours, from darkest to lightest, are spread over `ramp` (dark to
// light), so every layer keeps its shapes and shading but sits in the cave's few dark tones.
Image swapByTone(Image img, const std::vector<Rgba>& ramp) {
    std::vector<uint32_t> tones;
    for (const Rgba& c : img.px)
        if (c.a > 0) tones.push_back(rgb(c));
    std::sort(tones.begin(), tones.end());
    tones.erase(std::unique(tones.begin(), tones.end()), tones.end());
    auto rgba = [](uint32_t v) { return Rgba{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255}; };
    std::stable_sort(tones.begin(), tones.end(),
                     [&](uint32_t a, uint32_t b) { return luma(rgba(a)) < luma(rgba(b)); });
    std::map<uint32_t, Rgba> swaps;
    for (size_t i = 0; i < tones.size(); ++i)
        swaps[tones[i]] = ramp[i * ramp.size() / tones.size()];
    for (Rgba& c : img.px)
        if (c.a > 0) c = swaps[rgb(c)].withAlpha(c.a);
    return img;
}

// The same tileset file under the cave's name and picture; ids, names and shapes unchanged.
void writeTileset(const std::filesystem::path& from, const std::filesystem::path& to) {
    pugi::xml_document doc;
    if (!doc.load_file(from.string().c_str(), pugi::parse_default | pugi::parse_declaration)) {
        std::fprintf(stderr, "%s: cannot read\n", from.string().c_str());
        std::exit(1);
    }
    auto set = doc.child("tileset");
    set.attribute("name") = "cola_caverns";
    set.child("image").attribute("source") = "cola_caverns_tiles.png";
    if (!doc.save_file(to.string().c_str(), " ", pugi::format_default, pugi::encoding_utf8)) {
        std::fprintf(stderr, "%s: cannot write\n", to.string().c_str());
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv);
    auto levels = dir / "levels", sprites = dir / "sprites";
    swapTiles(loadPng(levels / "sugar_hills_tiles.png")).savePng(levels / "cola_caverns_tiles.png");
    writeTileset(levels / "sugar_hills.tsx", levels / "cola_caverns.tsx");

    using namespace pal;
    struct Layer {
        const char *from, *to;
        std::vector<Rgba> ramp;
    };
    const Layer layers[] = {
        {"bg_sky_dark.png",
         "bg_cave_deep.png",
         {ink, ink, ink, ink, ink, cocoaDark, cocoaDark, cocoaDark, cocoaDark, inkSoft}},
        {"bg_sky_light.png", "bg_cave_mist.png", {cocoaDark, cocoaDark, inkSoft}},
        {"bg_bushes_back.png", "bg_cave_rocks_back.png", {cocoaDark, inkSoft, inkSoft, cocoa}},
        {"bg_bushes_far.png",
         "bg_cave_rocks_far.png",
         {cocoaDark, cocoaDark, inkSoft, inkSoft, cocoa, cocoa, cocoa, biscuitDeep}},
    };
    for (const Layer& l : layers)
        swapByTone(loadPng(sprites / l.from), l.ramp).savePng(sprites / l.to);
    return 0;
}
