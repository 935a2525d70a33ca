// Draws the four parallax layers of the candy hills, each 320 px wide and seamless across
// its left and right edges (every shape wraps, every wave has a whole number of periods):
//   sprites/bg_sky_dark.png     320 x 180  banded lilac sky with faint sugar stars
//   sprites/bg_sky_light.png    320 x 120  cotton-candy cloud bank
//   sprites/bg_bushes_back.png  320 x 90   distant pastel hills with lollipop trees
//   sprites/bg_bushes_far.png   320 x 64   nearer candy bushes and lollipop trees
// Backgrounds have no ink outlines, so the outlined play field stays in front.
#include <cmath>
#include <numbers>

#include "lib/shape.h"

using namespace art;

namespace {

constexpr int kWidth = 320;
constexpr double kTau = 2 * std::numbers::pi;

// A wave with a whole number of periods across the layer.
double wave(double x, int periods, double phase) {
    return std::sin(kTau * periods * x / kWidth + phase);
}

// A round puff in the cloud and bush style: lit rim on the top left, a shadow crescent on
// the bottom right and, for firm things (not clouds), a darker line along its lower edge.
struct Puff {
    double x, y, r;
};

void drawPuff(Image& img, const Puff& p, const Ramp& ramp, bool firm = true) {
    Mask m(img.w, img.h, true);
    m.disc(p.x, p.y, p.r);
    double k = std::max(1.5, p.r * 0.18);
    Mask lit(img.w, img.h, true), dark(img.w, img.h, true);
    lit.disc(p.x + k, p.y + k, p.r);
    dark.disc(p.x - k, p.y - k * 1.2, p.r);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            if (!m(x, y)) continue;
            Rgba c = ramp.base;
            if (!lit(x, y)) c = ramp.light;
            if (!dark(x, y)) c = ramp.shade;
            bool edge = !m(x + 1, y) || !m(x, y + 1);
            if (firm && edge && !dark(x, y)) c = ramp.deep;
            img.set(x, y, c);
        }
}

Image skyDark() {
    constexpr int h = 180;
    Image img(kWidth, h);
    // Bands get narrower towards the horizon, as a sky's brightness changes faster there.
    const int bandTop[pal::skyBands + 1] = {0, 26, 48, 68, 86, 102, 116, 130, 144, 158, 180};
    for (int y = 0; y < h; ++y) {
        int band = 0;
        while (y >= bandTop[band + 1]) ++band;
        double into = double(y - bandTop[band]) / (bandTop[band + 1] - bandTop[band]);
        Rgba a = pal::sky[band];
        Rgba b = pal::sky[std::min(band + 1, pal::skyBands - 1)];
        // Only the last rows of each band dither into the next one.
        double t = std::max(0.0, (into - 0.7) / 0.3) * 0.5;
        for (int x = 0; x < kWidth; ++x) img.set(x, y, dither(a, b, t, x, y));
    }
    // Faint four-pointed sugar stars in the dark upper sky.
    Rng rng(7);
    for (int i = 0; i < 14; ++i) {
        int x = rng.range(0, kWidth - 1), y = rng.range(4, 70);
        bool big = i % 3 == 0;
        Rgba arm = pal::sky[5], core = big ? pal::cloud : pal::sky[7];
        img.set(x, y, core);
        if (big) {
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                img.set((x + dx + kWidth) % kWidth, y + dy, arm);
        }
    }
    return img;
}

Image skyLight() {
    constexpr int h = 120;
    Image img(kWidth, h);
    // The bank's body: soft light haze below the puffs, opaque to the bottom.
    for (int y = 70; y < h; ++y)
        for (int x = 0; x < kWidth; ++x)
            img.set(x, y, dither(pal::cloudPink, pal::cloud, (y - 70) / 50.0, x, y));
    // Puffs from the back (higher, smaller, shaded) to the front.
    Rng rng(21);
    for (int row = 0; row < 3; ++row) {
        double baseY = 62 + row * 12;
        int count = 9 + row * 2;
        for (int i = 0; i < count; ++i) {
            double x = (i + rng.unit() * 0.6) * kWidth / count;
            double r = 11 + rng.unit() * 9 - row * 1.5;
            drawPuff(img, {x, baseY + rng.unit() * 6 - r * 0.25, r}, pal::cloudRamp, false);
        }
    }
    // A few small clouds drifting above the bank.
    const Puff wisps[][3] = {{{40, 24, 5}, {48, 22, 7}, {57, 25, 5}},
                             {{150, 38, 4}, {157, 36, 6}, {165, 38, 4}},
                             {{250, 18, 6}, {259, 15, 8}, {269, 19, 5}}};
    for (const auto& cloud : wisps)
        for (const Puff& p : cloud) drawPuff(img, p, pal::cloudRamp, false);
    return img;
}

// A lollipop tree: a stick and a round candy top, swirled when `swirl` is given.
void lollipopTree(Image& img, double x, double groundY, double height, double r, Rgba stick,
                  const Ramp& top, const Ramp* swirl = nullptr) {
    Mask s(img.w, img.h, true);
    s.line(x, groundY, x, groundY - height, r > 5 ? 1.0 : 0.7);
    s.paint(img, stick);
    Puff p{x, groundY - height - r * 0.6, r};
    drawPuff(img, p, top);
    if (!swirl) return;
    Mask disc(img.w, img.h, true);
    disc.disc(p.x, p.y, r - 1);
    for (int y = 0; y < img.h; ++y)
        for (int px = 0; px < img.w; ++px)
            if (disc(px, y) && swirlStripe(disc.dx(px, p.x), y + 0.5 - p.y, r * 0.9))
                img.set(px, y, toneOf(*swirl, rimTone(disc, px, y)));
}

Image bushesBack() {
    constexpr int h = 90;
    Image img(kWidth, h);
    auto ridge = [](double x, double base, double phase) {
        return base + 9 * wave(x, 1, phase) + 6 * wave(x, 3, phase * 2 + 1) +
               2.5 * wave(x, 7, phase + 2);
    };
    // Back range, then front range; each lit along its crest.
    const struct {
        double base, phase;
        Rgba light, body, low;
    } ranges[] = {{34, 0.3, pal::hillLight, pal::hillLight, pal::hill},
                  {56, 2.1, pal::hillLight, pal::hill, pal::hillDark}};
    for (const auto& r : ranges) {
        for (int x = 0; x < kWidth; ++x) {
            int top = int(std::round(ridge(x + 0.5, r.base, r.phase)));
            for (int y = std::max(0, top); y < h; ++y) {
                Rgba c = y - top < 2 ? r.light : dither(r.body, r.low, (y - top - 12) / 8.0, x, y);
                img.set(x, y, c);
            }
        }
    }
    // Distant lollipop trees along the front crest.
    const double trees[][2] = {{28, 9}, {41, 6}, {118, 8}, {196, 10}, {207, 7}, {283, 8}};
    for (auto [x, height] : trees) {
        double ground = std::round(ridge(x, 56, 2.1)) + 2;
        lollipopTree(img, x, ground, height, 3.2, pal::hillDark,
                     {pal::pinkPale, pal::hillLight, pal::hill, pal::hillDark});
    }
    return img;
}

Image bushesFar() {
    constexpr int h = 64;
    Image img(kWidth, h);
    const Ramp white{pal::white, pal::enamel, pal::enamelShade, pal::enamelDeep};
    const Ramp pinkTop{pal::pinkPale, pal::pinkLight, pal::pink, pal::pinkDark};
    const Ramp lemonTop{pal::lemonLight, pal::lemonLight, pal::lemon, pal::lemonDark};
    const Ramp grapeTop{pal::grapeLight, pal::grapeLight, pal::grape, pal::grapeDark};
    // Lollipop trees behind the bushes.
    const struct {
        double x, height, r;
        const Ramp* top;
        const Ramp* swirl;
    } trees[] = {{22, 22, 10, &pinkTop, &white},
                 {104, 30, 11, &lemonTop, &pinkTop},
                 {171, 18, 8, &grapeTop, nullptr},
                 {247, 26, 11, &pinkTop, &white},
                 {300, 14, 7, &lemonTop, nullptr}};
    for (const auto& t : trees)
        lollipopTree(img, t.x, 50, t.height, t.r, pal::enamelShade, *t.top, t.swirl);
    // Bushes: clusters of three puffs, mostly mint with a few pink ones, two rows deep.
    const Ramp back{pal::bushLight, pal::bush, pal::bushDark, pal::bushDeep};
    const Ramp front{pal::mintLight, pal::bushLight, pal::bush, pal::bushDark};
    const Ramp pinkBush{pal::pinkPale, pal::pinkLight, pal::pink, pal::pinkDark};
    Rng rng(5);
    auto cluster = [&](double x, double y, double r, const Ramp& ramp) {
        drawPuff(img, {x - r * 0.8, y + r * 0.3, r * 0.65}, ramp);
        drawPuff(img, {x + r * 0.85, y + r * 0.35, r * 0.6}, ramp);
        drawPuff(img, {x, y, r}, ramp);
    };
    for (int i = 0; i < 7; ++i) {
        double x = (i + 0.5 + rng.unit() * 0.4) * kWidth / 7;
        cluster(x, 46 + rng.unit() * 3, 10 + rng.unit() * 4, i == 3 ? pinkBush : back);
    }
    for (int y = 52; y < h; ++y)
        for (int x = 0; x < kWidth; ++x) img.set(x, y, pal::bushDark);
    for (int i = 0; i < 8; ++i) {
        double x = (i + rng.unit() * 0.5) * kWidth / 8;
        cluster(x, 56 + rng.unit() * 3, 8 + rng.unit() * 3, i == 5 ? pinkBush : front);
    }
    // Berries on the bushes.
    for (int i = 0; i < 40; ++i) {
        int x = rng.range(0, kWidth - 1), y = rng.range(40, 60);
        if (img.get(x, y) == front.base || img.get(x, y) == back.base) {
            img.set(x, y, pal::red);
            img.set(x, y + 1, pal::redDark);
        }
    }
    for (int y = 60; y < h; ++y)
        for (int x = 0; x < kWidth; ++x) img.set(x, y, pal::bush);
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv) / "sprites";
    skyDark().savePng(dir / "bg_sky_dark.png");
    skyLight().savePng(dir / "bg_sky_light.png");
    bushesBack().savePng(dir / "bg_bushes_back.png");
    bushesFar().savePng(dir / "bg_bushes_far.png");
    return 0;
}
