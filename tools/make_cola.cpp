// Draws the cola hazards:
//   sprites/cola_pipe_spray.png (+ .json)  12 cells of 16 x 64, pivot bottom centre: a mint
//       pipe standing on the ground (bottom 16 rows) that sprays a cola jet up to 3 tiles
//       high: 0 idle, 1-2 rumble, 3-5 jet rising, 6-8 full jet, 9-11 jet breaking off
//   sprites/cola_pipe_drip.png (+ .json)   4 cells of 16 x 16, pivot top centre: a pipe
//       hanging from the ceiling, 0 dry, 1-3 a drop swelling at its mouth
//   sprites/cola_bullet.png (+ .json)      2 cells of 8 x 8, pivot centre: a falling drop
//   sprites/cola_bubble_vent.png (+ .json) 16 x 8, pivot bottom centre: the floor vent
//   sprites/cola_bubble.png (+ .json)      9 cells of 16 x 16, pivot centre: 0-3 grow,
//       4-5 rise (wobble), 6-8 pop
//   sprites/cola_droplet_particle.png, sprites/bubble_splash_particle.png  4 x 4 drops
#include <cmath>
#include <numbers>

#include "lib/keys.h"
#include "lib/sheet.h"

using namespace art;

namespace {

// Cola: dark sweet brown with a foam of cream.
const Ramp kCola{pal::biscuitDark, pal::biscuitDeep, pal::cocoa, pal::cocoaDark};
const Ramp kFoam{pal::white, pal::cream, pal::biscuitLight, pal::biscuit};

// --- Spraying pipe ---

constexpr int kSprayW = 16, kSprayH = 64;
constexpr int kLip = 48;  // top row of the pipe's lip

struct Spray {
    int shake = 0;         // pipe x shift
    int foam = 0;          // foam puffs bubbling at the lip (0..2)
    int jetTop = kLip;     // highest row of the jet (kLip = no jet)
    int jetBottom = kLip;  // lowest row of the jet (the jet leaves the lip when breaking)
    int phase = 0;         // bubbles inside the jet
    bool drops = false;    // loose drops falling back
};

void pipe(Image& img, int shake) {
    Mask body(kSprayW, kSprayH), lip(kSprayW, kSprayH);
    body.rect(4 + shake, kLip + 4, 8, kSprayH - kLip - 4);
    lip.rect(2 + shake, kLip, 12, 4).rect(3 + shake, kLip - 1, 10, 1);
    drawPart(img, body, pal::mintRamp);
    drawPart(img, lip, pal::mintRamp);
    // Candy bands round the pipe.
    for (int y : {kLip + 7, kLip + 11})
        for (int x = 5 + shake; x < 11 + shake; ++x) img.set(x, y, pal::mintLight);
    img.fill(4 + shake, kLip - 1, 8, 1, pal::mintDeep);  // the dark mouth
}

Image spray(const Spray& s) {
    Image img(kSprayW, kSprayH);
    if (s.jetTop < s.jetBottom) {
        Mask jet(kSprayW, kSprayH);
        jet.rect(5, s.jetTop + 2, 6, s.jetBottom - s.jetTop - 1);
        // A foamy head on top of the jet.
        jet.disc(8, s.jetTop + 3, 4);
        drawPart(img, jet, kCola);
        Mask head(kSprayW, kSprayH);
        head.disc(5, s.jetTop + 3.5, 2.6).disc(11, s.jetTop + 3.5, 2.6).disc(8, s.jetTop + 2, 2.9);
        drawPart(img, head, kFoam);
        // Spatters flung off the head of a tall jet.
        if (s.jetBottom - s.jetTop > 30)
            for (int side : {-1, 1}) {
                Mask d(kSprayW, kSprayH);
                d.disc(8 + side * (5.5 + s.phase % 2), s.jetTop + 7 + 2 * s.phase, 1);
                drawPart(img, d, kCola);
            }
        for (int y = s.jetTop + 7; y < s.jetBottom; ++y)
            if ((y + s.phase * 3) % 7 == 0) {
                img.set(6 + (y / 7) % 3, y, pal::biscuitLight);
                img.set(7 + (y / 7) % 3, y - 1, pal::cream);
            }
    }
    if (s.drops)
        for (auto [x, y] : {std::pair{3, 30}, {12, 36}, {5, 42}, {11, 24}}) {
            Mask d(kSprayW, kSprayH);
            d.disc(x + 0.5, y + 0.5, 1.2);
            drawPart(img, d, kCola);
        }
    pipe(img, s.shake);
    for (int i = 0; i < s.foam; ++i) {
        Mask f(kSprayW, kSprayH);
        f.disc(5.5 + i * 5, kLip - 1.5 - i, 1.8 + 0.4 * i);
        drawPart(img, f, kFoam);
    }
    return img;
}

// --- Dripping pipe, bullet, vent and bubble ---

Image dripPipe(int drop) {
    constexpr int s = 16;
    Image img(s, s);
    if (drop > 0) {
        Mask d(s, s);
        const double r[4] = {0, 1.3, 2, 2.6};
        d.disc(8, 10 + r[drop], r[drop]);
        if (drop == 3) d.polygon({{6.5, 10}, {9.5, 10}, {8, 13}});
        drawPart(img, d, kCola);
        img.set(7, int(10 + r[drop]) - 1, pal::biscuitLight);
    }
    Mask body(s, s), lip(s, s);
    body.rect(4, 0, 8, 6);
    lip.rect(2, 6, 12, 3).rect(3, 9, 10, 1);
    drawPart(img, body, pal::mintRamp);
    drawPart(img, lip, pal::mintRamp);
    for (int x = 5; x < 11; ++x) img.set(x, 3, pal::mintLight);
    img.fill(4, 9, 8, 1, pal::mintDeep);
    return img;
}

Image bullet(int wobble) {
    constexpr int s = 8;
    Image img(s, s);
    Mask d(s, s);
    d.ellipse(4, 4.8, wobble ? 2.2 : 2.6, wobble ? 2.7 : 2.3);
    d.polygon({{2.6, 4}, {5.4, 4}, {4, 0.6}});  // pointed tail up: it falls
    drawPart(img, d, kCola);
    img.set(3, 4, pal::biscuitLight);
    return img;
}

Image vent() {
    Image img =
        fromRows({"................", "..IIIIIIIIIIII..", ".IdkdkdkdkdkdBI.", "IdIHIHIHIHIHIdBI",
                  "IdIHIHIHIHIHIdBI", "IBdBdBdBdBdBdBBI", ".IBBBBBBBBBBBBI.", "..IIIIIIIIIIII.."},
                 paletteKeys());
    return img;
}

// A water bubble: a clear sugar-glass skin with a gleam, ink-ringed like every hazard.
Image bubble(double rx, double ry, int pop) {
    constexpr int s = 16;
    Image img(s, s);
    if (pop == 0) {
        Mask b(s, s);
        b.ellipse(8, 8, rx, ry);
        Image skin(s, s);
        drawPart(skin, b, pal::crystalRamp);
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x) {
                if (!b(x, y)) continue;
                int tone = rimTone(b, x, y);
                // Clear inside, solid at the rim.
                if (tone == 1) skin.set(x, y, pal::blueLight.withAlpha(90));
            }
        if (rx > 3) {
            skin.set(int(8 - rx * 0.5), int(8 - ry * 0.5), pal::white);
            skin.set(int(8 - rx * 0.5) + 1, int(8 - ry * 0.5) - 1, pal::white);
        }
        img.blit(skin, 0, 0);
        return img;
    }
    // Popping: the skin breaks into a ring of splashes spreading out.
    double r = pop == 1 ? 6 : pop == 2 ? 7.5 : 8;
    int n = pop == 3 ? 6 : 8;
    for (int i = 0; i < n; ++i) {
        double a = i * 2 * std::numbers::pi / n + (pop == 2 ? 0.3 : 0);
        Mask d(s, s);
        d.disc(8 + r * std::cos(a) * 0.85, 8 + r * std::sin(a) * 0.85, pop == 3 ? 0.9 : 1.3);
        if (pop == 1)
            d.line(8 + 4 * std::cos(a), 8 + 4 * std::sin(a), 8 + 6 * std::cos(a),
                   8 + 6 * std::sin(a), 0.6);
        drawPart(img, d, pal::crystalRamp);
    }
    return img;
}

Image colaDroplet() { return fromRows({".dd.", "dBBh", "dBhH", ".hH."}, paletteKeys()); }

Image bubbleSplash() { return fromRows({".sW.", "sSSS", "SSSt", ".St."}, paletteKeys()); }

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv) / "sprites";
    Sheet pipeSheet(kSprayW, kSprayH, 12);
    pipeSheet.add(spray({}));
    pipeSheet.add(spray({.shake = 1, .foam = 1}));
    pipeSheet.add(spray({.shake = -1, .foam = 2}));
    pipeSheet.add(spray({.jetTop = 36, .jetBottom = kLip}));
    pipeSheet.add(spray({.jetTop = 22, .jetBottom = kLip, .phase = 1}));
    pipeSheet.add(spray({.jetTop = 8, .jetBottom = kLip, .phase = 2}));
    for (int f = 0; f < 3; ++f)
        pipeSheet.add(spray({.jetTop = 6 + (f % 2) * 2, .jetBottom = kLip, .phase = f}));
    pipeSheet.add(spray({.jetTop = 10, .jetBottom = 38, .phase = 1, .drops = false}));
    pipeSheet.add(spray({.jetTop = 22, .jetBottom = 34, .phase = 2, .drops = true}));
    pipeSheet.add(spray({.foam = 1, .drops = true}));
    pipeSheet.save(dir / "cola_pipe_spray.png", 0.5, 0);

    Sheet drip(16, 16, 4);
    for (int f = 0; f < 4; ++f) drip.add(dripPipe(f));
    drip.save(dir / "cola_pipe_drip.png", 0.5, 1);
    Sheet bullets(8, 8, 2);
    bullets.add(bullet(0));
    bullets.add(bullet(1));
    bullets.save(dir / "cola_bullet.png", 0.5, 0.5);
    saveWithPivot(vent(), dir / "cola_bubble_vent.png", 0.5, 0);

    Sheet bubbles(16, 16, 9);
    const double grow[4] = {2, 3.8, 5.3, 6.5};
    for (double r : grow) bubbles.add(bubble(r, r, 0));
    bubbles.add(bubble(6.9, 6.2, 0));
    bubbles.add(bubble(6.2, 6.9, 0));
    for (int f = 1; f <= 3; ++f) bubbles.add(bubble(0, 0, f));
    bubbles.save(dir / "cola_bubble.png", 0.5, 0.5);

    colaDroplet().savePng(dir / "cola_droplet_particle.png");
    bubbleSplash().savePng(dir / "bubble_splash_particle.png");
    return 0;
}
