#pragma once
// New looks for a level made from art that another tool wrote, by swapping colours: a
// tileset recoloured tile by tile, and parallax layers whose tones are spread over a ramp.
#include <algorithm>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "lib/image.h"

namespace art {

inline Image loadPng(const std::filesystem::path& path) {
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

inline uint32_t rgb(Rgba c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

/// Colour swaps keyed by rgb(); colours not listed stay.
using ColourSwaps = std::map<uint32_t, Rgba>;

inline Image swapColours(Image img, const ColourSwaps& swaps) {
    for (Rgba& c : img.px) {
        if (c.a == 0) continue;
        auto it = swaps.find(rgb(c));
        if (it != swaps.end()) c = it->second.withAlpha(c.a);
    }
    return img;
}

inline int luma(Rgba c) { return 2126 * c.r + 7152 * c.g + 722 * c.b; }

/// The layer's colours, from darkest to lightest, are spread over `ramp` (dark to light), so
/// the layer keeps its shapes and shading in the new look's few tones.
inline Image swapByTone(Image img, const std::vector<Rgba>& ramp) {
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

/// A parallax layer of another look (`from`) written again as `to` in the tones of `ramp`.
struct ToneLayer {
    const char *from, *to;
    std::vector<Rgba> ramp;
};

inline void recolourLayers(const std::filesystem::path& sprites,
                           const std::vector<ToneLayer>& layers) {
    for (const ToneLayer& l : layers)
        swapByTone(loadPng(sprites / l.from), l.ramp).savePng(sprites / l.to);
}

inline pugi::xml_document loadXml(const std::filesystem::path& from) {
    pugi::xml_document doc;
    if (!doc.load_file(from.string().c_str(), pugi::parse_default | pugi::parse_declaration)) {
        std::fprintf(stderr, "%s: cannot read\n", from.string().c_str());
        std::exit(1);
    }
    return doc;
}

inline void saveXml(const pugi::xml_document& doc, const std::filesystem::path& to) {
    if (!doc.save_file(to.string().c_str(), " ", pugi::format_default, pugi::encoding_utf8)) {
        std::fprintf(stderr, "%s: cannot write\n", to.string().c_str());
        std::exit(1);
    }
}

/// A tileset file read for a new name and picture; ids, names and shapes unchanged.
inline pugi::xml_document renamedTileset(const std::filesystem::path& from, const char* name,
                                         const char* image) {
    pugi::xml_document doc = loadXml(from);
    auto set = doc.child("tileset");
    set.attribute("name") = name;
    set.child("image").attribute("source") = image;
    return doc;
}

/// The candy-hills tileset written again as `name` (tileset `name`.tsx, picture
/// `name`_tiles.png) with its colours swapped; ids, names and collision shapes unchanged.
inline void recolourTileset(const std::filesystem::path& levels, const std::string& name,
                            const ColourSwaps& swaps) {
    const std::string picture = name + "_tiles.png";
    swapColours(loadPng(levels / "sugar_hills_tiles.png"), swaps).savePng(levels / picture);
    saveXml(renamedTileset(levels / "sugar_hills.tsx", name.c_str(), picture.c_str()),
            levels / (name + ".tsx"));
}

}  // namespace art
