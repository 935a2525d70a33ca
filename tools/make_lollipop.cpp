// Draws the lollipop enemy: sprites/lollipop.png (+ .json), 8 x 2 cells of 32 x 32, pivot at
// the centre; the artwork faces left (the game mirrors it to face right). A swirl-candy head
// with an angry face on a paper stick with two cherry boots:
//   0-1 idle, 2-5 run, 6-9 charge (the head swells and shakes), 10-12 pop (the head bursts),
//   13-15 regrow (a new head grows back)
// and sprites/lollipop_particle.png, a 4 x 4 swirl-candy shard for the pop and death bursts.
#include <cmath>

#include "lib/keys.h"
#include "lib/sheet.h"

using namespace art;

namespace {

constexpr int kCell = 32;
constexpr int kFeet = 31;  // the boots' ink stands on the bottom row

struct Pose {
    double headX = 16, headY = 11, headR = 8;  // head centre and radius (px, y down)
    double swirl = 0;                          // turn of the stripes (0..1)
    bool face = true;                          // draw the angry face
    bool glow = false;                         // charging: white-hot rim
    int bodyDy = 0;                            // whole body bob (px, down positive)
    double footX[2] = {-3, 3};                 // boot offsets from the stick
    int footLift[2] = {0, 0};
    int burst = 0;  // pop frames: 1 bursting star, 2 shards flying, 3 smoke and stump
};

// The angry face, facing left: brows slanting down to the middle, pupils looking left, a
// grumpy mouth with one fang.
const std::initializer_list<std::string_view> kFace = {
    "I......I.",  //
    ".II...II.",  //
    "IWWI.IWWI",  //
    "IIWI.IIWI",  //
    ".II...II.",  //
    ".........",  //
    "..IIIII..",  //
    "...IWI...",  //
    "....I....",  //
};

void head(Image& img, const Pose& p) {
    Mask m(kCell, kCell);
    m.disc(p.headX, p.headY, p.headR);
    drawPart(img, m, pal::hotPinkRamp);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            if (!m(x, y)) continue;
            double dx = x + 0.5 - p.headX, dy = y + 0.5 - p.headY;
            double a = std::atan2(dy, dx) + p.swirl * 2 * 3.14159265358979;
            bool white = swirlStripe(std::cos(a) * std::hypot(dx, dy),
                                     std::sin(a) * std::hypot(dx, dy), 5.5);
            int tone = rimTone(m, x, y);
            if (white) img.set(x, y, toneOf(pal::enamelRamp, tone));
            if (p.glow && tone == 0) img.set(x, y, pal::white);
            if (p.glow && tone >= 2) img.set(x, y, white ? pal::lemonLight : pal::lemon);
        }
    // A gleam on the candy, top left.
    int gx = int(p.headX - p.headR * 0.55), gy = int(p.headY - p.headR * 0.6);
    img.set(gx, gy, pal::white);
    img.set(gx + 1, gy - 1, pal::white);
    if (p.face && p.headR >= 5) {
        Image face = fromRows(kFace, paletteKeys());
        img.blit(face, int(p.headX) - 7, int(p.headY) - 3);
    }
}

// The stick and the boots.
void body(Image& img, const Pose& p, int neck) {
    Mask stick(kCell, kCell);
    stick.rect(15, neck, 2, kFeet - 3 - neck);
    drawPart(img, stick, pal::crystalRamp);
    for (int k = 0; k < 2; ++k) {
        Mask boot(kCell, kCell);
        double x = 16 + p.footX[k], y = kFeet - 2 - p.footLift[k];
        boot.ellipse(x - 0.6, y, 2.6, 1.6);  // toes point left
        drawPart(img, boot, pal::cherryRamp);
    }
}

// Shards of the burst head, thrown out in a ring of `radius`.
void burst(Image& img, const Pose& p) {
    const int shards = 10;
    double radius = p.burst == 1 ? 7 : 12;
    for (int i = 0; i < shards; ++i) {
        double a = i * 2 * 3.14159265358979 / shards + 0.3;
        double x = p.headX + radius * std::cos(a), y = p.headY + radius * std::sin(a);
        Mask s(kCell, kCell);
        s.disc(x, y, p.burst == 1 ? 2.2 : 1.4);
        drawPart(img, s, i % 2 ? pal::hotPinkRamp : pal::enamelRamp);
    }
    if (p.burst == 1) {
        // The flash at the heart of the pop.
        Mask star(kCell, kCell);
        star.disc(p.headX, p.headY, 4.5);
        star.polygon({{p.headX - 9, p.headY},
                      {p.headX, p.headY - 1.5},
                      {p.headX + 9, p.headY},
                      {p.headX, p.headY + 1.5}});
        star.polygon({{p.headX, p.headY - 9},
                      {p.headX + 1.5, p.headY},
                      {p.headX, p.headY + 9},
                      {p.headX - 1.5, p.headY}});
        drawPart(img, star, {pal::white, pal::white, pal::lemonLight, pal::lemon});
    }
}

void smoke(Image& img, const Pose& p) {
    Mask puff(kCell, kCell);
    puff.disc(p.headX - 3, p.headY + 4, 3)
        .disc(p.headX + 2, p.headY + 2, 3.5)
        .disc(p.headX, p.headY + 6, 2.5);
    drawPart(img, puff, pal::cloudRamp, pal::cloudDeep);
}

Image render(const Pose& p) {
    Image img(kCell, kCell);
    int neck = int(p.headY + p.headR) - 2;
    if (p.burst) neck = int(p.headY) + 8;
    body(img, p, neck);
    if (p.burst == 3) smoke(img, p);
    if (p.burst) {
        if (p.burst < 3) burst(img, p);
    } else {
        head(img, p);
    }
    return shifted(img, 0, p.bodyDy);
}

Pose idle(int f) {
    Pose p;
    p.bodyDy = f;  // a slow breath: the head sinks a pixel
    p.swirl = f * 0.05;
    return p;
}

Pose run(int f) {
    Pose p;
    // A waddle: each boot in turn lifts and steps on, the body rising as it does.
    const double fxA[4] = {-3, -4, -4, -3}, fxB[4] = {3, 3, 2, 3};
    const int liftA[4] = {0, 1, 0, 0}, liftB[4] = {0, 0, 0, 1};
    const int bob[4] = {0, -1, 0, -1};
    p.footX[0] = fxA[f];
    p.footLift[0] = liftA[f];
    p.footX[1] = fxB[f];
    p.footLift[1] = liftB[f];
    p.bodyDy = bob[f];
    p.headX = 15.5 + (f % 2 ? -0.5 : 0);  // leaning into the walk
    p.swirl = f * 0.12;
    return p;
}

Pose charge(int f) {
    Pose p;
    const double r[4] = {8.5, 9.2, 9.8, 10.4};
    const double shake[4] = {-1, 1, -1, 1};
    p.headR = r[f];
    p.headX = 16 + shake[f];
    p.headY = 11 - (r[f] - 8);
    p.swirl = 0.15 * f;
    p.glow = f >= 2;
    p.footX[0] = -3.5;
    p.footX[1] = 3.5;
    return p;
}

Pose pop(int f) {
    Pose p;
    p.headY = 10;
    p.burst = f + 1;
    return p;
}

Pose regrow(int f) {
    Pose p;
    const double r[3] = {3.5, 5.5, 7.4};
    p.headR = r[f];
    p.headY = 19 - r[f];
    p.face = f > 0;
    return p;
}

Image particle() { return fromRows({".WP.", "WPPD", "PPDE", ".DE."}, paletteKeys()); }

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv) / "sprites";
    Sheet sheet(kCell, kCell, 8);
    for (int f = 0; f < 2; ++f) sheet.add(render(idle(f)));
    for (int f = 0; f < 4; ++f) sheet.add(render(run(f)));
    for (int f = 0; f < 4; ++f) sheet.add(render(charge(f)));
    for (int f = 0; f < 3; ++f) sheet.add(render(pop(f)));
    for (int f = 0; f < 3; ++f) sheet.add(render(regrow(f)));
    sheet.save(dir / "lollipop.png", 0.5, 0.5);
    particle().savePng(dir / "lollipop_particle.png");
    return 0;
}
