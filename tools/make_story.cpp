// Draws the wisdom tooth guide, its speech panel and the party's sky and rockets, and
// synthesises the guide's chatter and the rockets' bang:
//   sprites/wisdom_tooth.png (+ .json)   20 x 24 cells, pivot bottom centre, facing right:
//       0-1 idle, 2-5 walk, 6-7 talk (mouth open on 6)
//   sprites/speech_panel.png             240 x 44 cream panel with an ink rim, for two lines
//                                        of the pixel font at 1x
//   sprites/party_sky.png (+ .json)      432 x 180 cells, pivot centre: 0-7 the view climbing
//       from the party's hill at dusk up into the starry night (0 ground, 7 open sky)
//   sprites/firework.png (+ .json)       16 x 96 cells, pivot bottom centre: 0-5 a rocket
//       climbing the cell, 6-7 its flash at the top, 8 nothing left
//   sprites/firework_spark_particle.png  3 x 3 lemon spark of the burst
//   sprites/firework_trail_particle.png  2 x 2 pale smoke of the trail
//   audio/wisdom_tooth_talk.wav          a short soft blip, one per typed letter
//   audio/firework_bang.wav              a crackling boom
#include <cmath>

#include "lib/keys.h"
#include "lib/sheet.h"
#include "lib/synth.h"

using namespace art;

namespace {

// --- The guide ---

constexpr int kGuideW = 20, kGuideH = 24;

enum class Mouth { Smile, Open, Closed };

// A molar on its two roots, with round spectacles; `bob` lifts the crown, `stride` swings
// the roots apart.
Image guide(int bob, int stride, Mouth mouth) {
    Image img(kGuideW, kGuideH);
    const int top = 4 - bob;
    Mask roots(kGuideW, kGuideH);
    roots.line(7, top + 12, 7 - stride, 22, 1.6);
    roots.line(13, top + 12, 13 + stride, 22, 1.6);
    drawPart(img, roots, pal::enamelRamp);
    Mask crown(kGuideW, kGuideH);
    crown.ellipse(10, top + 8, 8, 6.5);
    crown.disc(5.5, top + 3, 3.2);
    crown.disc(14.5, top + 3, 3.2);
    drawPart(img, crown, pal::enamelRamp);
    // Spectacles: a grape rim around each eye, a bridge between.
    for (int cx : {9, 14}) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (std::abs(dx) == 2 || std::abs(dy) == 2)
                    if (std::abs(dx) + std::abs(dy) < 4) img.set(cx + dx, top + 7 + dy, pal::grapeDeep);
        img.set(cx, top + 7, pal::ink);
    }
    img.set(11, top + 6, pal::grapeDeep);
    img.set(12, top + 6, pal::grapeDeep);
    const int my = top + 11;
    switch (mouth) {
        case Mouth::Smile:
            img.set(11, my, pal::ink);
            img.set(12, my + 1, pal::ink);
            img.set(13, my, pal::ink);
            break;
        case Mouth::Open:
            img.fill(11, my, 3, 2, pal::ink);
            img.set(12, my + 1, pal::redDark);
            break;
        case Mouth::Closed: img.fill(11, my, 3, 1, pal::ink); break;
    }
    // Rosy cheek.
    img.set(16, top + 10, pal::pinkLight);
    return img;
}

Image speechPanel() {
    constexpr int w = 240, h = 44;
    Image img(w, h);
    Mask m(w, h);
    m.rect(2, 0, w - 4, h);
    m.rect(0, 2, w, h - 4);
    m.rect(1, 1, w - 2, h - 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (m(x, y)) img.set(x, y, y < 3 ? pal::white : pal::cream);
    img.outline(pal::ink);
    return img;
}

// --- The party ---

// As wide as the widest view (2.4 : 1); the middle 320 columns are the 16:9 view.
constexpr int kSkyW = 432, kSkyH = 180, kSkyFrames = 8, kSkySide = (kSkyW - 320) / 2;
// The whole climb, of which each frame shows a 180 px window.
constexpr int kClimbH = 540;

Rgba climbColour(int y, int x) {
    // y = 0 is the top of the night; the dusk glows near the ground.
    const double t = double(y) / kClimbH;
    const Rgba bands[] = {pal::grapeDeep, pal::grapeDark, pal::grape, pal::pinkLight, pal::lemonLight};
    const double s = t * 4;
    const int i = std::min(3, int(s));
    return dither(bands[i], bands[i + 1], s - i, x, y);
}

Image climb() {
    Image img(kSkyW, kClimbH);
    for (int y = 0; y < kClimbH; ++y)
        for (int x = 0; x < kSkyW; ++x) img.set(x, y, climbColour(y, x));
    Rng rng(23);
    for (int i = 0; i < 189; ++i) {
        const int x = rng.range(0, kSkyW - 1), y = rng.range(0, kClimbH * 2 / 3);
        img.set(x, y, rng.range(0, 3) == 0 ? pal::lemonLight : pal::white);
    }
    // The party's hill with the village's lanterns along its top.
    Mask hill(kSkyW, kClimbH);
    hill.ellipse(kSkySide + 160, kClimbH + 30, 260, 80);
    for (int y = 0; y < kClimbH; ++y)
        for (int x = 0; x < kSkyW; ++x)
            if (hill(x, y)) img.set(x, y, y < kClimbH - 40 ? pal::bushLight : pal::bush);
    // Lanterns every 28 px of the 16:9 view's columns, on to the wider sides.
    for (int x = 20 - 2 * 28; x < 320 + kSkySide; x += 28) {
        const int y = kClimbH - 44 + int(8 * std::pow((x - 160) / 160.0, 2));
        img.fill(kSkySide + x, y - 6, 1, 6, pal::cocoa);
        img.fill(kSkySide + x - 1, y - 9, 3, 3, (x + 56) % 56 == 20 ? pal::pink : pal::lemon);
    }
    return img;
}

constexpr int kRocketW = 16, kRocketH = 96;

Image rocket(int frame) {
    Image img(kRocketW, kRocketH);
    if (frame < 6) {
        const int y = kRocketH - 8 - frame * 16;
        img.fill(7, y, 2, 5, pal::red);
        img.set(7, y - 1, pal::redLight);
        img.set(8, y - 1, pal::redLight);
        for (int i = 1; i < 6; ++i) img.set(7 + (i % 2), y + 4 + i * 2, pal::lemonLight);
    } else if (frame < 8) {
        const double r = frame == 6 ? 3 : 6;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < kRocketW; ++x) {
                const double d = std::hypot(x - 7.5, y - 7.5);
                if (d < r) img.set(x, y, d < r - 2 ? pal::white : pal::lemon);
            }
    }
    return img;
}

Image dot(int size, Rgba c) {
    Image img(size, size);
    img.fill(0, 0, size, size, c);
    return img;
}

// --- Sounds ---

using namespace synth;

constexpr double kPeakDb = -3;
// A pulse is dense, and one a letter makes a steady tone while the guide speaks: 6 dB under
// the other effects, the talk sits at the level of play instead of above it.
constexpr double kTalkPeakDb = -9;

Buffer talkBlip() {
    Osc voice;
    return render(0.07, [&](double t) {
        const double hz = glide(t, 620, 520, 0.07);
        return voice.pulse(hz) * 0.5 * ahr(t, 0.004, 0.03, 0.03);
    });
}

Buffer bang() {
    Osc sub;
    LowPass lp;
    Noise hiss(7);
    Rng rng(7);
    return render(0.9, [&](double t) {
        const double noise = hiss.next();
        const double boom = sub.sine(glide(t, 90, 40, 0.4)) * ad(t, 0.003, 0.35);
        const double crackle = (rng.range(0, 40) == 0 ? noise : 0) * ad(t - 0.15, 0.01, 0.6);
        return 0.6 * boom + 0.5 * lp(noise, 1200) * ad(t, 0.002, 0.2) + 0.4 * crackle;
    });
}

}  // namespace

int main(int argc, char** argv) {
    auto root = outputDir(argc, argv);
    auto sprites = root / "sprites";
    auto audio = root / "audio";

    Sheet tooth(kGuideW, kGuideH, 8);
    tooth.add(guide(0, 0, Mouth::Smile));
    tooth.add(guide(1, 0, Mouth::Smile));
    for (int stride : {2, 0, -2, 0}) tooth.add(guide(stride == 0, stride, Mouth::Smile));
    tooth.add(guide(0, 0, Mouth::Open));
    tooth.add(guide(0, 0, Mouth::Closed));
    tooth.save(sprites / "wisdom_tooth.png", 0.5, 0);
    speechPanel().savePng(sprites / "speech_panel.png");

    const Image whole = climb();
    Sheet sky(kSkyW, kSkyH, 4);
    for (int i = 0; i < kSkyFrames; ++i) {
        Image view(kSkyW, kSkyH);
        view.copy(whole, 0, (kClimbH - kSkyH) * (kSkyFrames - 1 - i) / (kSkyFrames - 1), kSkyW,
                  kSkyH, 0, 0);
        sky.add(view);
    }
    sky.save(sprites / "party_sky.png", 0.5, 0.5);
    Sheet rockets(kRocketW, kRocketH, 9);
    for (int i = 0; i < 9; ++i) rockets.add(rocket(i));
    rockets.save(sprites / "firework.png", 0.5, 0);
    dot(3, pal::lemon).savePng(sprites / "firework_spark_particle.png");
    dot(2, pal::cloudShade).savePng(sprites / "firework_trail_particle.png");

    writeEffect(audio / "wisdom_tooth_talk.wav", talkBlip(), kTalkPeakDb);
    writeEffect(audio / "firework_bang.wav", bang(), kPeakDb);
}
