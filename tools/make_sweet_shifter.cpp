// Draws the sweet shifter: sprites/sweet_shifter.png (+ .json), 8 cells of 24 x 24, pivot at
// the centre; the artwork faces left (it walks left first). A lemon boiled sweet in a pink
// twist wrapper, hopping on two cocoa feet:
//   0-3 run, 4-5 jump (4 rising, stretched; 5 tucked), 6-7 wait (looking about)
// and sprites/sweet_particle.png, a 4 x 4 lemon crumb for its death burst.
// Standing, the ink of its feet is on row 18, so a 14 x 12 px box centred on the pivot holds
// its body and feet.
#include "lib/keys.h"
#include "lib/sheet.h"

using namespace art;

namespace {

constexpr int kCell = 24;

struct Pose {
    double cx = 12, cy = 11.5, rx = 6.5, ry = 5;  // the sweet
    double flap = 0;                              // wrapper ends: + up, - down (px)
    double footX[2] = {-3, 3};
    double footY[2] = {16.6, 16.6};  // foot centres (the ink ring adds one row below)
    int look = -1;                   // pupils: -1 left, +1 right
    bool blink = false;
};

// One twisted wrapper end on `side` (-1 left, +1 right).
Mask wrapper(const Pose& p, int side) {
    Mask m(kCell, kCell);
    double x0 = p.cx + side * (p.rx - 1.5), x1 = p.cx + side * (p.rx + 4.5);
    m.polygon({{x0, p.cy - 1.5},
               {x1, p.cy - 4.2 - p.flap},
               {x1 + side * 0.6, p.cy - p.flap * 0.5},
               {x1, p.cy + 3.8 - p.flap},
               {x0, p.cy + 1.5}});
    m.rect(int(x0) - (side < 0 ? 1 : 0), int(p.cy) - 1, 2, 2);  // the twist
    return m;
}

Image render(const Pose& p) {
    Image img(kCell, kCell);
    for (int k = 0; k < 2; ++k) {
        Mask foot(kCell, kCell);
        foot.ellipse(p.cx + p.footX[k] - 0.5, p.footY[k], 2, 1.4);
        drawPart(img, foot, pal::cocoaRamp);
    }
    for (int side : {-1, 1}) drawPart(img, wrapper(p, side), pal::pinkRamp);
    Mask sweet(kCell, kCell);
    sweet.ellipse(p.cx, p.cy, p.rx, p.ry);
    drawPart(img, sweet, pal::lemonRamp);
    // A glassy stripe across the sweet and a gleam.
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            if (sweet(x, y) && rimTone(sweet, x, y) == 1 && (x - y + 40) % 6 == 0)
                img.set(x, y, pal::lemonLight);
    img.set(int(p.cx - p.rx * 0.5), int(p.cy - p.ry * 0.6), pal::white);
    // Face on the left half: two eyes and a little open mouth.
    int ex = int(p.cx) - 4, ey = int(p.cy) - 2;
    for (int e = 0; e < 2; ++e) {
        int x = ex + e * 3;
        if (p.blink) {
            img.fill(x, ey + 1, 2, 1, pal::ink);
        } else {
            img.fill(x, ey, 2, 3, pal::ink);
            img.set(p.look < 0 ? x + 1 : x, ey, pal::white);
        }
    }
    img.fill(ex + 1, ey + 4, 2, 1, pal::ink);
    img.set(ex + 1, ey + 5, pal::redDark);
    return img;
}

Pose run(int f) {
    Pose p;
    const double bob[4] = {0, -1, 0, -1}, flap[4] = {0, 1.5, 0, -1.5};
    p.cy += bob[f];
    p.flap = flap[f];
    const double step[4] = {-1, 0, 1, 0};
    p.footX[0] = -3 + step[f];
    p.footX[1] = 3 - step[f];
    if (f % 2) p.footY[f / 2] -= 1;  // the passing foot lifts
    return p;
}

Pose jump(int f) {
    Pose p;
    if (f == 0) {  // rising: stretched tall, wrapper ends swept down, feet dangling
        p.rx = 5.5;
        p.ry = 6;
        p.cy = 9.5;
        p.flap = -2.5;
        p.footX[0] = -2;
        p.footX[1] = 2;
        p.footY[0] = p.footY[1] = 17;
    } else {  // tucked: round, ends flung up, feet pulled in
        p.rx = 6.5;
        p.ry = 5.5;
        p.cy = 11;
        p.flap = 2.5;
        p.footX[0] = -2.5;
        p.footX[1] = 2.5;
        p.footY[0] = p.footY[1] = 15.5;
    }
    return p;
}

Pose wait(int f) {
    Pose p;
    p.look = f == 0 ? -1 : 1;
    p.blink = f == 1;
    p.flap = f == 0 ? 0.5 : -0.5;
    return p;
}

Image particle() { return fromRows({".yY.", "yYYo", "YYoO", ".oO."}, paletteKeys()); }

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv) / "sprites";
    Sheet sheet(kCell, kCell, 8);
    for (int f = 0; f < 4; ++f) sheet.add(render(run(f)));
    for (int f = 0; f < 2; ++f) sheet.add(render(jump(f)));
    for (int f = 0; f < 2; ++f) sheet.add(render(wait(f)));
    sheet.save(dir / "sweet_shifter.png", 0.5, 0.5);
    particle().savePng(dir / "sweet_particle.png");
    return 0;
}
