// Draws the end of a level and the results screen, and synthesises its two star sounds:
//   sprites/exit_wipe.png (+ .json)      8 cells of 640 x 240, pivot (0.75, 0.5): the curtain of
//       grape candy that sweeps in from the right once the hero is through the portal; frame 7
//       covers the whole cell. Its pivot sits 4.5 units right of the hero, so most of the cell
//       lies to its left, where the view is: it covers the widest view (27 units) centred
//       from 12 units left of the hero to 1 right of it
//   sprites/star_full.png (+ .json)      32 x 32, pivot centre: an earned star, lemon candy
//   sprites/star_empty.png (+ .json)     32 x 32, pivot centre: the same star's empty socket
//   sprites/star_burst_particle.png      5 x 5 lemon sparkle thrown out when a star fills
//   audio/star_filled.wav                a bright chime running up (a star earned)
//   audio/star_missed.wav                a soft falling bonk (a star missed)
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "lib/keys.h"
#include "lib/sheet.h"
#include "lib/synth.h"

using namespace art;

namespace {

// --- The wipe ---

constexpr int kWipeW = 640, kWipeH = 240, kWipeFrames = 8;

Image wipe(int frame) {
    Image img(kWipeW, kWipeH);
    // The curtain's leading edge moves from the right edge to past the left one; it is wavy,
    // and a pink band with white candy stripes runs along it.
    double t = double(frame + 1) / kWipeFrames;
    double edge = kWipeW * (1 - t) - 24 * (frame == kWipeFrames - 1);
    for (int y = 0; y < kWipeH; ++y) {
        double wave = 6 * std::sin(y * 0.09 + frame * 0.7) + 3 * std::sin(y * 0.23);
        double front = edge + wave;
        for (int x = 0; x < kWipeW; ++x) {
            double into = x + 0.5 - front;
            if (into < 0) continue;
            Rgba c = pal::grapeDeep;
            if (into < 10) {
                bool stripe = int(std::floor((x + y) / 5.0)) % 2 == 0;
                c = into < 2 ? pal::pinkDark : stripe ? pal::pinkLight : pal::pink;
            } else if (into < 14) {
                c = dither(pal::grapeDark, pal::grapeDeep, (into - 10) / 4, x, y);
            }
            img.set(x, y, c);
        }
    }
    return img;
}

// --- The stars ---

constexpr int kStar = 32;

std::vector<std::pair<double, double>> starOutline(double cx, double cy, double outer,
                                                   double inner) {
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i < 10; ++i) {
        double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        double r = i % 2 == 0 ? outer : inner;
        p.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return p;
}

Mask starShape(double outer, double inner) {
    Mask m(kStar, kStar);
    m.polygon(starOutline(kStar / 2.0, kStar / 2.0 + 1, outer, inner));
    return m;
}

Image fullStar() {
    Image img(kStar, kStar);
    drawPart(img, starShape(15, 6.5), pal::lemonRamp);
    // A glossy highlight on the upper left arm and a sparkle on the top point.
    for (auto [x, y] : {std::pair{11, 12}, {12, 12}, {12, 11}, {13, 10}, {14, 9}})
        img.set(x, y, pal::white);
    img.set(16, 4, pal::lemonLight);
    return img;
}

Image emptyStar() {
    Image img(kStar, kStar);
    drawPart(img, starShape(15, 6.5), {pal::grape, pal::grapeDark, pal::grapeDeep, pal::grapeDeep});
    // The socket: a darker star sunk inside the rim.
    Mask hollow = starShape(11, 4.8);
    hollow.paint(img, pal::inkSoft);
    return img;
}

Image burstParticle() {
    return fromRows({"..o..", ".oYo.", "oYWYo", ".oYo.", "..o.."}, paletteKeys());
}

// --- The star sounds ---

using namespace synth;

constexpr double kPeakDb = -3;

Buffer starFilled() {
    const double notes[] = {79, 84, 88, 91};  // G5 C6 E6 G6
    Osc bells[4], shimmer;
    return render(0.6, [&](double t) {
        double v = 0;
        for (int i = 0; i < 4; ++i)
            v += bells[i].sine(noteHz(notes[i])) * ad(t - i * 0.05, 0.003, 0.22);
        double glitter = shimmer.triangle(noteHz(96) * (1 + 0.01 * std::sin(kTau * 11 * t)));
        return 0.6 * v + 0.25 * glitter * ad(t - 0.15, 0.01, 0.3);
    });
}

Buffer starMissed() {
    Osc body, sub;
    LowPass lp;
    return render(0.35, [&](double t) {
        double hz = glide(t, 330, 165, 0.25);
        double v = 0.7 * body.triangle(hz) + 0.3 * sub.sine(hz / 2);
        return lp(v, 1800) * ahr(t, 0.005, 0.08, 0.2);
    });
}

}  // namespace

int main(int argc, char** argv) {
    auto root = outputDir(argc, argv);
    auto sprites = root / "sprites";
    Sheet curtain(kWipeW, kWipeH, 4);
    for (int i = 0; i < kWipeFrames; ++i) curtain.add(wipe(i));
    curtain.save(sprites / "exit_wipe.png", 0.75, 0.5);
    saveWithPivot(fullStar(), sprites / "star_full.png", 0.5, 0.5);
    saveWithPivot(emptyStar(), sprites / "star_empty.png", 0.5, 0.5);
    burstParticle().savePng(sprites / "star_burst_particle.png");

    auto audio = root / "audio";
    writeEffect(audio / "star_filled.wav", starFilled(), kPeakDb);
    writeEffect(audio / "star_missed.wav", starMissed(), kPeakDb);
    return 0;
}
