#pragma once
// Shapes as pixel masks, and the one shading rule every drawn object shares: light from the
// top left gives a bright rim there, a shadow band along the bottom right and a core shadow
// along the bottom edge.
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "lib/image.h"

namespace art {

/// Tone of pixel (x, y) of a shape: 0 light, 1 base, 2 shade, 3 deep.
template <class Inside>
int rimTone(const Inside& inside, int x, int y) {
    auto out = [&](int dx, int dy) { return !inside(x + dx, y + dy); };
    bool rimBR = out(1, 0) || out(0, 1);
    bool bandBR = out(2, 0) || out(0, 2) || out(1, 1);
    bool rimTL = out(-1, 0) || out(0, -1);
    if (rimBR && out(0, 1)) return 3;
    if (bandBR) return 2;
    if (rimTL) return 0;
    return 1;
}

inline Rgba toneOf(const Ramp& r, int tone) {
    const Rgba tones[4] = {r.light, r.base, r.shade, r.deep};
    return tones[tone];
}

/// Ordered dither threshold (0..15) of a 4 x 4 Bayer matrix.
inline int bayer(int x, int y) {
    static constexpr int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return m[y & 3][x & 3];
}

/// Picks between two colours with an ordered dither: t = 0 gives a, t = 1 gives b.
inline Rgba dither(Rgba a, Rgba b, double t, int x, int y) {
    return bayer(x, y) < int(std::round(std::clamp(t, 0.0, 1.0) * 16)) ? b : a;
}

/// Which of the two stripes of a lollipop swirl the offset (dx, dy) from its centre is on;
/// `pitch` is the distance between turns in pixels.
inline bool swirlStripe(double dx, double dy, double pitch) {
    double turn = std::atan2(dy, dx) / (2 * 3.14159265358979323846) + std::hypot(dx, dy) / pitch;
    return int(std::floor(turn * 2)) % 2 == 0;
}

/// A set of pixels, built from discs, ellipses, rectangles and thick lines. A mask that
/// wraps horizontally continues past its right edge at its left (for seamless layers).
class Mask {
public:
    Mask(int width, int height, bool wrapX = false)
        : w(width), h(height), wrap(wrapX), bits(size_t(width) * height, 0) {}
    int w, h;
    bool wrap;
    std::vector<uint8_t> bits;

    bool operator()(int x, int y) const {
        if (wrap) x = ((x % w) + w) % w;
        return x >= 0 && y >= 0 && x < w && y < h && bits[size_t(y) * w + x];
    }
    void put(int x, int y, bool on = true) {
        if (wrap) x = ((x % w) + w) % w;
        if (x >= 0 && y >= 0 && x < w && y < h) bits[size_t(y) * w + x] = on;
    }
    /// Horizontal offset from `from` to pixel centre x, the short way round when wrapping.
    double dx(int x, double from) const {
        double d = x + 0.5 - from;
        return wrap ? std::remainder(d, double(w)) : d;
    }
    /// Pixels whose centre lies inside the ellipse centred at (cx, cy) (pixel units).
    Mask& ellipse(double cx, double cy, double rx, double ry, bool on = true) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double ex = dx(x, cx) / rx, ey = (y + 0.5 - cy) / ry;
                if (ex * ex + ey * ey <= 1) put(x, y, on);
            }
        return *this;
    }
    Mask& disc(double cx, double cy, double r, bool on = true) { return ellipse(cx, cy, r, r, on); }
    Mask& rect(int x0, int y0, int rw, int rh, bool on = true) {
        for (int y = y0; y < y0 + rh; ++y)
            for (int x = x0; x < x0 + rw; ++x) put(x, y, on);
        return *this;
    }
    /// A line of radius r between two points, with round ends.
    Mask& line(double ax, double ay, double bx, double by, double r, bool on = true) {
        double lx = bx - ax, ly = by - ay, len2 = lx * lx + ly * ly;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double px = dx(x, ax), py = y + 0.5 - ay;
                double t = len2 > 0 ? std::clamp((px * lx + py * ly) / len2, 0.0, 1.0) : 0;
                double ex = px - t * lx, ey = py - t * ly;
                if (ex * ex + ey * ey <= r * r) put(x, y, on);
            }
        return *this;
    }
    /// Pixels whose centre lies inside the polygon (any winding; even-odd rule).
    Mask& polygon(const std::vector<std::pair<double, double>>& p, bool on = true) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double px = x + 0.5, py = y + 0.5;
                bool in = false;
                for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
                    auto [xi, yi] = p[i];
                    auto [xj, yj] = p[j];
                    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                        in = !in;
                }
                if (in) put(x, y, on);
            }
        return *this;
    }
    Mask& polygon(std::initializer_list<std::pair<double, double>> points, bool on = true) {
        return polygon(std::vector<std::pair<double, double>>(points), on);
    }
    /// Adds (or, with on = false, removes) every pixel of another mask of the same size.
    Mask& merge(const Mask& other, bool on = true) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (other(x, y)) put(x, y, on);
        return *this;
    }
    /// Paints the shape into `img` with the ramp's tones (the caller outlines afterwards).
    void shade(Image& img, const Ramp& ramp, int ox = 0, int oy = 0) const {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((*this)(x, y)) img.set(ox + x, oy + y, toneOf(ramp, rimTone(*this, x, y)));
    }
    /// Paints the shape in one colour.
    void paint(Image& img, Rgba c, int ox = 0, int oy = 0) const {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((*this)(x, y)) img.set(ox + x, oy + y, c);
    }
};

}  // namespace art
