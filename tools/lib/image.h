#pragma once
// A plain RGBA pixel buffer for the art tools, with the few drawing operations the tools
// share and a PNG writer (SDL2_image, which stores no time stamp, so output is repeatable).
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "lib/palette.h"

namespace art {

class Image {
public:
    Image(int width, int height) : w(width), h(height), px(size_t(width) * height, clear) {}

    int w, h;
    std::vector<Rgba> px;

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Rgba get(int x, int y) const { return inside(x, y) ? px[size_t(y) * w + x] : clear; }
    bool opaque(int x, int y) const { return get(x, y).a > 0; }
    void set(int x, int y, Rgba c) {
        if (inside(x, y)) px[size_t(y) * w + x] = c;
    }
    void fill(int x, int y, int fw, int fh, Rgba c) {
        for (int j = y; j < y + fh; ++j)
            for (int i = x; i < x + fw; ++i) set(i, j, c);
    }
    /// Draws `src` with its top left at (dx, dy); transparent source pixels are skipped.
    void blit(const Image& src, int dx, int dy) {
        for (int y = 0; y < src.h; ++y)
            for (int x = 0; x < src.w; ++x)
                if (src.opaque(x, y)) set(dx + x, dy + y, src.get(x, y));
    }
    /// Copies a rectangle of `src` (including transparency) to (dx, dy).
    void copy(const Image& src, int sx, int sy, int sw, int sh, int dx, int dy) {
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) set(dx + x, dy + y, src.get(sx + x, sy + y));
    }
    /// Rings every opaque area with a 1 px line of `c` on the transparent pixels that touch it
    /// edge-on (diagonal neighbours do not count, which keeps rounded shapes round).
    void outline(Rgba c) {
        Image out = *this;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (opaque(x, y)) continue;
                if (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1))
                    out.set(x, y, c);
            }
        *this = out;
    }
    Image flippedX() const {
        Image out(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out.set(w - 1 - x, y, get(x, y));
        return out;
    }

    void savePng(const std::filesystem::path& path) const {
        std::filesystem::create_directories(path.parent_path());
        std::vector<Rgba> copy = px;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), w, h, 32, w * 4,
                                                            SDL_PIXELFORMAT_ABGR8888);
        if (!s || IMG_SavePNG(s, path.string().c_str()) != 0) {
            std::fprintf(stderr, "%s: cannot write PNG: %s\n", path.string().c_str(),
                         SDL_GetError());
            std::exit(1);
        }
        SDL_FreeSurface(s);
    }
};

/// Scales the opacity of every pixel (alpha 255 keeps it, 0 clears it).
inline void fade(Image& img, int alpha) {
    for (Rgba& c : img.px) c.a = uint8_t(c.a * alpha / 255);
}

/// A hand-drawn picture: rows of characters, each mapped to a colour ('.' and ' ' are clear).
inline Image fromRows(std::initializer_list<std::string_view> rows,
                      const std::map<char, Rgba>& colours) {
    int width = 0;
    for (auto r : rows) width = std::max(width, int(r.size()));
    Image img(width, int(rows.size()));
    int y = 0;
    for (auto r : rows) {
        for (int x = 0; x < int(r.size()); ++x) {
            char ch = r[x];
            if (ch == '.' || ch == ' ') continue;
            auto it = colours.find(ch);
            if (it == colours.end()) {
                std::fprintf(stderr, "unknown pixel key '%c'\n", ch);
                std::exit(1);
            }
            img.set(x, y, it->second);
        }
        ++y;
    }
    return img;
}

/// Writes a JSON object with a fixed layout: one key per line, each value compact.
inline void writeJson(const std::filesystem::path& path, const nlohmann::ordered_json& j) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary);
    f << "{\n";
    size_t i = 0;
    for (const auto& [key, value] : j.items())
        f << "  " << nlohmann::json(key).dump() << ": " << value.dump()
          << (++i < j.size() ? ",\n" : "\n");
    f << "}\n";
    if (!f) {
        std::fprintf(stderr, "%s: cannot write\n", path.string().c_str());
        std::exit(1);
    }
}

/// The sprite sheet sidecar "NAME.png.json": cell size and pivot (0..1 from the bottom left).
inline void writeSheetJson(const std::filesystem::path& png, int cellW, int cellH, double pivotX,
                           double pivotY) {
    nlohmann::ordered_json j;
    j["cell"] = {cellW, cellH};
    j["pivot"] = {pivotX, pivotY};
    writeJson(png.string() + ".json", j);
}

/// The output folder from the command line (the assets folder), or exits with usage.
inline std::filesystem::path outputDir(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR\n", argv[0]);
        std::exit(2);
    }
    return argv[1];
}

/// A small deterministic random source (xorshift), so every run draws the same pixels.
class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed ? seed : 1) {}
    uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    /// Uniform in [0, 1).
    double unit() { return (next() >> 8) * (1.0 / 16777216.0); }
    int range(int lo, int hi) { return lo + int(next() % uint32_t(hi - lo + 1)); }

private:
    uint32_t s_;
};

}  // namespace art
