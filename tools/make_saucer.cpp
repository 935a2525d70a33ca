// Draws the flying saucer: sprites/flying_saucer.png (+ .json), 8 cells of 32 x 24, pivot at
// the centre. A rice-paper candy saucer with a sugar-glass dome and a gummy pilot:
//   0-3 hover loop (rim lights run round, the pilot looks about)
//   4-7 chase loop (angry pilot, lights flash cherry red, sherbet sparks under the belly)
// and sprites/saucer_particle.png, a 4 x 4 rice-paper chip for its death burst.
#include "lib/keys.h"
#include "lib/sheet.h"

using namespace art;

namespace {

constexpr int kW = 32, kH = 24;

Image render(int frame, bool chasing) {
    Image img(kW, kH);
    // The gummy pilot under the dome.
    Mask pilot(kW, kH);
    pilot.ellipse(16, 7.5, 4.5, 4.5);
    Mask dome(kW, kH);
    dome.ellipse(16, 10, 8, 8.5).rect(0, 10, kW, kH, false);
    drawPart(img, dome, pal::crystalRamp);
    pilot.shade(img, pal::mintRamp);
    // Pilot's eyes: they look left, ahead and right in turn; chasing, they glare.
    const int look[4] = {-1, 0, 1, 0};
    int dx = chasing ? -1 : look[frame % 4];
    for (int e = 0; e < 2; ++e) {
        int x = 14 + e * 3 + dx;
        img.fill(x, 5, 2, 2, pal::white);
        img.set(x + (dx < 0 ? 0 : 1), 6, pal::ink);
        if (chasing) img.set(x + (e == 0 ? 0 : 1), 4, pal::ink);  // brows pulled in
    }
    if (chasing) img.fill(15 + dx, 7, 3, 1, pal::mintDeep);
    // Gleam on the glass.
    img.set(10, 6, pal::white);
    img.set(11, 5, pal::white);
    img.set(12, 4, pal::white);
    // The saucer: a pink rice-paper disc over a lilac belly.
    Mask belly(kW, kH);
    belly.ellipse(16, 15.5, 8.5, 3);
    drawPart(img, belly, pal::grapeRamp);
    Mask disc(kW, kH);
    disc.ellipse(16, 12.8, 14.5, 3.3);
    drawPart(img, disc, pal::pinkRamp);
    // Scalloped rim and the lights along it.
    for (int x = 3; x < 29; x += 3) img.set(x, 14, pal::pinkDark);
    const int lights[5] = {6, 11, 16, 21, 26};
    for (int i = 0; i < 5; ++i) {
        bool lit = chasing ? (i + frame) % 2 == 0 : (i == frame || i == frame + 4);
        Rgba on = chasing ? pal::redLight : pal::lemonLight;
        Rgba off = chasing ? pal::redDark : pal::lemonDark;
        img.set(lights[i], 12, lit ? on : off);
        img.set(lights[i] + 1, 12, lit ? (chasing ? pal::red : pal::lemon) : off);
    }
    if (chasing) {
        // Sherbet sparks fizzing from the belly.
        const int sx[4][3] = {{13, 17, 20}, {12, 16, 19}, {14, 18, 21}, {11, 15, 18}};
        for (int i = 0; i < 3; ++i) {
            int x = sx[frame][i], y = 20 + (i + frame) % 3;
            img.set(x, y, i % 2 ? pal::lemonLight : pal::white);
        }
    }
    return img;
}

Image particle() { return fromRows({".wL.", "wLLP", "LLPD", ".PD."}, paletteKeys()); }

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv) / "sprites";
    Sheet sheet(kW, kH, 8);
    for (int f = 0; f < 4; ++f) sheet.add(render(f, false));
    for (int f = 0; f < 4; ++f) sheet.add(render(f, true));
    sheet.save(dir / "flying_saucer.png", 0.5, 0.5);
    particle().savePng(dir / "saucer_particle.png");
    return 0;
}
