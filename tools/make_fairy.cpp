// Draws the tooth fairy and what she guards:
//   sprites/tooth_fairy.png (+ .json)   4 cells of 24 x 28, pivot centre, facing left: a small
//       enamel fairy in a grape dress with a lemon crown and wand; 0-3 her wings beating
//   sprites/fairy_cage.png (+ .json)    24 x 24, pivot centre: candy-cane bars under a
//       cherry dome on a biscuit base; a baby tooth standing on the base shows between the bars
//   sprites/fairy_sign.png (+ .json)    5 cells of 80 x 36, pivot bottom centre: her sign
//       growing open (0-3) and full (4): "FREE IT FOR", a coin and an "x"; the game draws the
//       price's two digits right of the "x", centred at (46, 22) and (53, 22) of the cell
//   sprites/fairy_sparkle_particle.png  5 x 5 lemon sparkle thrown out as the cage vanishes
#include <cmath>

#include "lib/glyphs.h"
#include "lib/keys.h"
#include "lib/sheet.h"

using namespace art;

namespace {

constexpr int kFairyW = 24, kFairyH = 28;
constexpr int kCage = 24;
constexpr int kSignW = 80, kSignH = 36;

// Wings behind the body: see-through crystal, their height beating over the four frames.
Image fairy(int frame) {
    static const double wingRy[4] = {5, 3.5, 2, 3.5};
    static const int bob[4] = {0, 0, 1, 1};
    Image img(kFairyW, kFairyH);
    const int b = bob[frame];
    Mask wings(kFairyW, kFairyH);
    wings.ellipse(17, 10 + b - wingRy[frame] / 2, 5, wingRy[frame])
        .ellipse(19, 15 + b, 3.5, wingRy[frame] * 0.6 + 0.8);
    drawPart(img, wings, pal::crystalRamp, pal::crystalDeep);
    for (Rgba& c : img.px)
        if (c.a) c.a = 190;
    Mask dress(kFairyW, kFairyH);
    dress.polygon({{9, 14.0 + b}, {15, 14.0 + b}, {18, 24.0 + b}, {6, 24.0 + b}});
    drawPart(img, dress, pal::grapeRamp);
    Mask head(kFairyW, kFairyH);
    head.disc(12, 9.5 + b, 4.5);
    drawPart(img, head, pal::enamelRamp);
    Mask crown(kFairyW, kFairyH);
    crown.polygon({{9, 5.0 + b}, {10, 2.0 + b}, {11.5, 4.0 + b}, {12.5, 1.0 + b},
                   {13.5, 4.0 + b}, {15, 2.0 + b}, {15.5, 5.0 + b}});
    drawPart(img, crown, pal::lemonRamp);
    // Face to the left: eye, cheek, smile.
    img.set(10, 9 + b, pal::ink);
    img.set(10, 10 + b, pal::ink);
    img.set(13, 9 + b, pal::ink);
    img.set(13, 10 + b, pal::ink);
    img.set(9, 12 + b, pal::pink);
    img.set(11, 12 + b, pal::ink);
    img.set(12, 12 + b, pal::ink);
    // The wand in her front hand, its star at the tip.
    Mask wand(kFairyW, kFairyH);
    wand.line(7, 18 + b, 3, 13 + b, 0.6);
    drawPart(img, wand, pal::lemonRamp);
    Image star = fromRows({".o.", "oyo", ".o."}, paletteKeys());
    img.blit(star, 1, 10 + b);
    if (frame % 2 == 0) img.set(0, 9 + b, pal::white);
    return img;
}

Image cage() {
    Image img(kCage, kCage);
    Mask base(kCage, kCage);
    base.rect(1, 20, 22, 4);
    drawPart(img, base, pal::biscuitRamp);
    // Bars: enamel with cherry stripes, like candy canes.
    // Thin bars, with a wide gap in the middle where the tooth's face shows.
    for (int x : {3, 7, 16, 20}) {
        Mask bar(kCage, kCage);
        bar.rect(x, 6, 1, 14);
        drawPart(img, bar, pal::enamelRamp);
        for (int y = 6; y < 20; ++y)
            if ((y + x) % 4 < 2) img.set(x, y, pal::red);
    }
    Mask dome(kCage, kCage);
    dome.ellipse(12, 7, 11, 5).rect(1, 7, 22, 2, false);
    dome.rect(1, 6, 22, 2);
    drawPart(img, dome, pal::cherryRamp);
    Mask knob(kCage, kCage);
    knob.disc(12, 1.5, 1.5);
    drawPart(img, knob, pal::lemonRamp);
    return img;
}

Image coinIcon() {
    return fromRows({"..III..", ".IyYYI.", "IyYoYOI", "IYYoYOI", "IYYoYOI", ".IOOOI.", "..III.."},
                    paletteKeys());
}

Image sign(double grow) {
    Image img(kSignW, kSignH);
    const int w = std::max(8, int(std::round(kSignW * grow))),
              h = std::max(6, int(std::round(kSignH * grow)));
    const int x0 = (kSignW - w) / 2, y0 = kSignH - h;
    Mask board(kSignW, kSignH);
    board.rect(x0 + 2, y0, w - 4, h).rect(x0 + 1, y0 + 1, w - 2, h - 2).rect(x0, y0 + 2, w, h - 4);
    drawPart(img, board, pal::grapeRamp);
    Mask inset(kSignW, kSignH);
    inset.rect(x0 + 3, y0 + 3, w - 6, h - 6);
    if (w > 12 && h > 12) inset.paint(img, pal::cream);
    if (grow < 1) return img;
    Image text(kSignW, kSignH);
    const char* line = "FREE IT FOR";
    setText(line, kSignW / 2 - textWidth(line) / 2, 6, 1,
            [&](int x, int y) { text.set(x, y, pal::grapeDeep); });
    img.blit(text, 0, 0);
    img.blit(coinIcon(), 26, 19);
    for (int d : {0, 2}) {  // the "x"
        img.set(36 + d, 21, pal::grapeDark);
        img.set(36 + d, 23, pal::grapeDark);
    }
    img.set(37, 22, pal::grapeDark);
    return img;
}

Image sparkle() { return fromRows({"..Y..", ".YyY.", "YyWyY", ".YyY.", "..Y.."}, paletteKeys()); }

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv) / "sprites";
    Sheet fairies(kFairyW, kFairyH, 4);
    for (int i = 0; i < 4; ++i) fairies.add(fairy(i));
    fairies.save(dir / "tooth_fairy.png", 0.5, 0.5);
    saveWithPivot(cage(), dir / "fairy_cage.png", 0.5, 0.5);
    Sheet signs(kSignW, kSignH, 5);
    for (double g : {0.2, 0.45, 0.7, 0.9, 1.0}) signs.add(sign(g));
    signs.save(dir / "fairy_sign.png", 0.5, 0);
    sparkle().savePng(dir / "fairy_sparkle_particle.png");
    return 0;
}
