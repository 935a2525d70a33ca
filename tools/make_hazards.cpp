// Draws the level hazards and the training dummy:
//   sprites/blade.png                  32 x 32 candy saw, pivot centre (the game spins it)
//   sprites/danger_marker.png (+ .json) 4 cells of 16 x 32: warning sign bobbing over a
//                                      glowing tile top; pivot at the centre of the tile
//                                      (the lower 16 x 16 half), so it sits on its tile
//   sprites/training_target.png (+ .json) 2 cells of 16 x 24: idle, hit; pivot bottom centre
#include <cmath>
#include <numbers>

#include "lib/keys.h"
#include "lib/sheet.h"

using namespace art;

namespace {

constexpr double kPi = std::numbers::pi;

// A peppermint swirl hub ringed by hooked sugar-crystal teeth.
Image blade() {
    constexpr int s = 32;
    constexpr double c = s / 2.0;
    Image img(s, s);
    Mask teeth(s, s);
    constexpr int n = 9;
    for (int i = 0; i < n; ++i) {
        double a = i * 2 * kPi / n;
        auto at = [&](double r, double da) {
            return std::pair{c + r * std::cos(a + da), c + r * std::sin(a + da)};
        };
        // Saw teeth: a slanted back and a steep front, so the clockwise spin reads.
        auto [x0, y0] = at(9.5, 0);
        auto [x1, y1] = at(15.6, 0.6);
        auto [x2, y2] = at(9.5, 0.66);
        teeth.polygon({{x0, y0}, {x1, y1}, {x2, y2}});
    }
    teeth.disc(c, c, 11);
    drawPart(img, teeth, pal::crystalRamp);
    Mask hub(s, s);
    hub.disc(c, c, 8.5);
    drawPart(img, hub, pal::cherryRamp);
    // The swirl: white stripes wound round the red hub.
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            double dx = x + 0.5 - c, dy = y + 0.5 - c;
            if (hub(x, y) && std::hypot(dx, dy) < 7.6 && swirlStripe(dx, dy, 5.5))
                img.set(x, y, rimTone(hub, x, y) >= 2 ? pal::enamelShade : pal::white);
        }
    Mask cap(s, s);
    cap.disc(c, c, 2.2);
    drawPart(img, cap, pal::lemonRamp);
    img.set(int(c) - 5, int(c) - 5, pal::white);
    img.set(int(c) - 4, int(c) - 6, pal::white);
    return img;
}

// The warning marker: a lemon sign with a red "!" bobbing over the tile, whose top edge
// glows cherry red in pulses.
Image dangerMarker(int frame) {
    constexpr int w = 16, h = 32;
    Image img(w, h);
    const int bob[4] = {0, -1, -2, -1};
    const int glowRows[4] = {2, 3, 4, 3};
    const uint8_t glowAlpha[4] = {200, 230, 255, 230};
    for (int y = 0; y < glowRows[frame]; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = (x + y + frame) % 4 < 2 ? pal::red : pal::lemon;
            img.set(x, 16 + y, c.withAlpha(uint8_t(glowAlpha[frame] - y * 30)));
        }
    Image sign = fromRows(
        {"......II......", ".....IyyI.....", "....IyYYoI....", "....IYqqoI....", "...IyYqqYoI...",
         "...IYYqqYoI...", "..IyYYqqYYoI..", "..IYYYqqYYoI..", ".IyYYYYYYYYoI.", ".IYYYYqqYYYoI.",
         "IyYYYYqqYYYooI", "IoooooooooooOI", ".IIIIIIIIIIII."},
        paletteKeys());
    img.blit(sign, 1, 2 + bob[frame]);
    return img;
}

// A marshmallow dummy with a bullseye face on a candy-cane post.
Image trainingTarget(bool hit) {
    constexpr int w = 16, h = 24;
    Image img(w, h);
    Mask base(w, h);
    base.rect(3, 21, 10, 3).rect(4, 20, 8, 1);
    drawPart(img, base, pal::cocoaRamp);
    Mask post(w, h);
    post.rect(7, 12, 2, 9);
    drawPart(img, post, pal::enamelRamp);
    for (int y = 12; y < 21; ++y)
        for (int x = 7; x < 9; ++x)
            if ((x + y) % 4 < 2) img.set(x, y, x == 7 ? pal::red : pal::redDark);
    // The hit knocks the head back and squashes it.
    double cx = hit ? 9 : 8, cy = hit ? 8.5 : 7.5, rx = hit ? 6.8 : 6, ry = hit ? 5.4 : 6;
    Mask head(w, h);
    head.ellipse(cx, cy, rx, ry);
    drawPart(img, head, pal::pinkRamp);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!head(x, y)) continue;
            double d = std::hypot((x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry);
            if (d < 0.25)
                img.set(x, y, hit ? pal::white : pal::red);
            else if (d < 0.5)
                img.set(x, y, hit ? pal::redLight : pal::white);
            else if (d < 0.75)
                img.set(x, y, hit ? pal::white : pal::red);
        }
    if (hit) {
        // Impact sparks on the struck side.
        for (auto [x, y] : {std::pair{1, 3}, {0, 8}, {2, 13}, {3, 1}}) img.set(x, y, pal::white);
        img.set(1, 8, pal::lemonLight);
    }
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv) / "sprites";
    blade().savePng(dir / "blade.png");
    Sheet marker(16, 32, 4);
    for (int f = 0; f < 4; ++f) marker.add(dangerMarker(f));
    marker.save(dir / "danger_marker.png", 0.5, 0.25);
    Sheet target(16, 24, 2);
    target.add(trainingTarget(false));
    target.add(trainingTarget(true));
    target.save(dir / "training_target.png", 0.5, 0);
    return 0;
}
