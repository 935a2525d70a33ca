// Draws the gumball machine and its gumballs:
//   sprites/gumball_machine.png (+ .json)  8 cells of 32 x 32, pivot bottom centre, facing
//       left (its chute mouth is on the left; mirror it to shoot right):
//       0-1 idle (a blink), 2-7 fire (2 crank turns, 3 inhale, 4 mouth wide open with the
//       gumball leaving, 5 recoil, 6-7 settle)
//   sprites/gumball.png (+ .json)  16 cells of 8 x 8, pivot centre: 4 rows of 4 colours
//       (cherry, blueberry, lemon, mint); row r is a quarter turn further round than row r-1,
//       so the flicker reads as a spinning ball
//   sprites/gumball_particle.png   4 x 4 chunk of gum for the bursts
#include <cmath>
#include <numbers>

#include "lib/keys.h"
#include "lib/sheet.h"

using namespace art;

namespace {

constexpr int kCell = 32;

struct Pose {
    int squash = 0;  // rows the globe and cap sink
    int lean = 0;    // columns the top leans
    int mouth = 0;   // 0 shut, 1 open, 2 wide
    int crank = 0;   // handle position 0..3
    int balls = 0;   // gumballs inside jiggle
    bool blink = false;
    bool shot = false;  // a gumball in the mouth
};

const Ramp kBallRamps[4] = {pal::cherryRamp, pal::blueRamp, pal::lemonRamp, pal::mintRamp};

Image render(const Pose& p) {
    Image img(kCell, kCell);
    // Crank on the right of the base.
    const int hx[4] = {27, 28, 27, 26}, hy[4] = {21, 23, 25, 23};
    Mask arm(kCell, kCell);
    arm.line(24, 23, hx[p.crank], hy[p.crank], 0.7);
    drawPart(img, arm, pal::lemonRamp);
    Mask knob(kCell, kCell);
    knob.disc(hx[p.crank] + 0.5, hy[p.crank] + 0.5, 1.6);
    drawPart(img, knob, pal::cherryRamp);
    // Base: a rounded cherry box.
    Mask base(kCell, kCell);
    int top = 18 + p.squash;
    base.rect(7, top + 1, 18, 30 - top).rect(8, top, 16, 31 - top);
    drawPart(img, base, pal::cherryRamp);
    // Coin plate.
    img.fill(18, top + 8, 3, 3, pal::lemon);
    img.set(19, top + 9, pal::lemonDeep);
    // Eyes: angry, above the chute mouth on the left.
    for (int e = 0; e < 2; ++e) {
        int x = 10 + e * 4;
        if (p.blink || p.mouth == 2) {
            img.fill(x, top + 3, 3, 1, pal::ink);
        } else {
            img.fill(x, top + 2, 3, 3, pal::white);
            img.set(x, top + 3, pal::ink);
            img.set(x, top + 4, pal::ink);
            img.set(e == 0 ? x + 2 : x, top + 1, pal::ink);  // brows slanting in
            img.fill(e == 0 ? x : x + 1, top + 1, 2, 1, pal::ink);
        }
    }
    // The chute mouth on the left side.
    int mh = p.mouth == 0 ? 1 : p.mouth == 1 ? 3 : 5;
    int my = top + 8 - mh / 2;
    img.fill(6, my, 6, mh + 2, pal::ink);
    if (mh > 1) img.fill(7, my + 1, 4, mh, pal::cocoaDark);
    if (p.shot) {
        Mask ball(kCell, kCell);
        ball.disc(5, my + 1 + mh / 2.0, 2.6);
        drawPart(img, ball, kBallRamps[0]);
    }
    // Neck ring.
    Mask neck(kCell, kCell);
    neck.rect(10 + p.lean, top - 2, 12, 2);
    drawPart(img, neck, pal::lemonRamp);
    // Glass globe full of gumballs.
    double gx = 16 + p.lean, gy = 10 + p.squash;
    Mask globe(kCell, kCell);
    globe.disc(gx, gy, 8.5);
    drawPart(img, globe, pal::crystalRamp);
    // A heap of gumballs behind the glass, the top one first, each ringed in its deepest tone.
    const double bx[6] = {0, -2.3, 2.3, -4.5, 0, 4.5}, by[6] = {-3.8, 0, 0.2, 4, 4.5, 4};
    Image heap(kCell, kCell);
    for (int i = 0; i < 6; ++i) {
        const Ramp& r = kBallRamps[(i + 2) % 4];
        double x0 = gx + bx[i], y0 = gy + by[i] - ((p.balls + i) % 3 == 0 ? 1 : 0);
        Mask ball(kCell, kCell);
        ball.disc(x0, y0, 2.2);
        drawPart(heap, ball, {r.base, r.base, r.shade, r.shade}, r.deep);
        heap.set(int(x0) - 1, int(y0) - 1, pal::white);
    }
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            if (heap.opaque(x, y) && globe(x, y) && rimTone(globe, x, y) != 3)
                img.set(x, y, heap.get(x, y));
    img.set(int(gx) - 5, int(gy) - 5, pal::white);
    img.set(int(gx) - 4, int(gy) - 6, pal::white);
    img.set(int(gx) - 6, int(gy) - 3, pal::white);
    // Cap.
    Mask cap(kCell, kCell);
    cap.ellipse(gx, gy - 8.5, 4, 2.5).rect(0, int(gy) - 8, kCell, 4, false);
    drawPart(img, cap, pal::cherryRamp);
    return img;
}

Image gumball(int colour, int turn) {
    constexpr int s = 8;
    Image img(s, s);
    Mask m(s, s);
    m.disc(4, 4, 3.2);
    drawPart(img, m, kBallRamps[colour]);
    // A pale stripe that swings round as the ball turns; the gleam stays top left.
    double a = turn * std::numbers::pi / 2;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            double dx = x + 0.5 - 4, dy = y + 0.5 - 4;
            if (m(x, y) && rimTone(m, x, y) < 3 &&
                std::abs(dx * std::cos(a) + dy * std::sin(a) - 0.5) < 0.7)
                img.set(x, y, toneOf(kBallRamps[colour], 0));
        }
    img.set(2, 2, pal::white);
    return img;
}

Image particle() { return fromRows({".rR.", "rRRq", "RRqE", ".qE."}, paletteKeys()); }

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv) / "sprites";
    Sheet machine(kCell, kCell, 8);
    machine.add(render({}));
    machine.add(render({.blink = true}));
    machine.add(render({.crank = 1, .balls = 1}));
    machine.add(render({.squash = 1, .crank = 2, .balls = 2}));
    machine.add(render({.mouth = 2, .crank = 3, .balls = 3, .shot = true}));
    machine.add(render({.lean = 1, .mouth = 1, .balls = 4}));
    machine.add(render({.mouth = 1, .balls = 5}));
    machine.add(render({.balls = 6}));
    machine.save(dir / "gumball_machine.png", 0.5, 0);
    Sheet balls(8, 8, 4);
    for (int turn = 0; turn < 4; ++turn)
        for (int c = 0; c < 4; ++c) balls.add(gumball(c, turn));
    balls.save(dir / "gumball.png", 0.5, 0.5);
    particle().savePng(dir / "gumball_particle.png");
    return 0;
}
