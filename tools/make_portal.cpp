// Draws the level exit:
//   sprites/exit_portal.png (+ .json)  13 cells of 48 x 48, pivot bottom centre: a candy-cane
//       arch round a biscuit door with a lemon lock.
//       0 closed, 1 closed with a glint, 2-6 opening (the lock pops, the doors slide apart on
//       a swirl), 7-10 open loop (the swirl turns), 11-12 exit (the swirl flares white)
//   sprites/exit_panel.png (+ .json)   5 cells of 64 x 40, pivot bottom centre: the door's
//       price panel growing open (0-3) and full (4): "NEED", a baby-tooth icon row and an
//       enemy icon row, with room right of each icon for the level's numbers in the UI font
//   sprites/portal_particle.png        3 x 3 pink sparkle for the portal's particles
#include <cmath>
#include <numbers>

#include "lib/glyphs.h"
#include "lib/keys.h"
#include "lib/sheet.h"

using namespace art;

namespace {

constexpr int kCell = 48;
constexpr double kCx = 24, kArchY = 22;  // centre of the arch's round top
constexpr double kOuter = 18, kInner = 12;

Mask archShape(double r) {
    Mask m(kCell, kCell);
    m.disc(kCx, kArchY, r).rect(int(kCx - r + 0.5), int(kArchY), int(2 * r), kCell);
    return m;
}

struct Portal {
    double doorOpen = 0;  // 0 shut .. 1 fully apart
    int lock = 0;         // 0 locked, 1 popping, 2 gone
    double swirl = 0;     // turn of the swirl
    int flare = 0;        // exit: 1, 2 brighter
    bool glint = false;
};

Image render(const Portal& p) {
    Image img(kCell, kCell);
    Mask outer = archShape(kOuter), inner = archShape(kInner);
    Mask frame = outer;
    frame.merge(inner, false);
    drawPart(img, frame, pal::enamelRamp);
    // Candy-cane stripes round the frame.
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            if (!frame(x, y)) continue;
            double a = std::atan2(y + 0.5 - kArchY, x + 0.5 - kCx);
            double along = y + 0.5 > kArchY ? (y + 0.5 - kArchY) / 4 + 30 : a * 6;
            if (int(std::floor(along)) % 2 == 0) {
                int tone = rimTone(frame, x, y);
                img.set(x, y, toneOf(pal::cherryRamp, tone));
            }
        }
    // Inside: the swirl behind the doors.
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            if (!inner(x, y)) continue;
            double dx = x + 0.5 - kCx, dy = y + 0.5 - 32;
            double a = std::atan2(dy, dx) + p.swirl * 2 * std::numbers::pi;
            double r = std::hypot(dx, dy);
            bool stripe = swirlStripe(std::cos(a) * r, std::sin(a) * r, 9);
            Rgba c = stripe ? pal::grape : pal::grapeDark;
            if (r < 3) c = pal::grapeLight;
            if (p.flare == 1) c = stripe ? pal::grapeLight : pal::grape;
            if (p.flare == 2) c = stripe ? pal::white : pal::grapeLight;
            img.set(x, y, c);
        }
    // The biscuit doors sliding apart.
    if (p.doorOpen < 1) {
        double gap = p.doorOpen * kInner;
        for (int side : {-1, 1}) {
            Mask door(kCell, kCell);
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x) {
                    double from = side < 0 ? kCx - kInner : kCx + gap;
                    double to = side < 0 ? kCx - gap : kCx + kInner;
                    if (inner(x, y) && x + 0.5 > from && x + 0.5 < to) door.put(x, y);
                }
            Image d(kCell, kCell);
            drawPart(d, door, pal::biscuitRamp);
            // Planks and a stud.
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x)
                    if (door(x, y) && rimTone(door, x, y) == 1 && y % 6 == 0)
                        d.set(x, y, pal::biscuit);
            img.blit(d, 0, 0);
        }
    }
    if (p.lock < 2) {
        int ly = p.lock == 1 ? 27 : 30;
        Image lock = fromRows({"..III..", ".I...I.", ".I...I.", "IIIIIII", "IyYYYoI", "IYYIYoI",
                               "IYYIYoI", "IoooooI", "IIIIIII"},
                              paletteKeys());
        img.blit(lock, int(kCx) - 3, ly);
    }
    if (p.glint) {
        img.set(13, 12, pal::white);
        img.set(12, 13, pal::white);
        img.set(14, 13, pal::white);
        img.set(13, 14, pal::white);
    }
    // Sparkles thrown out by a flaring portal.
    if (p.flare)
        for (int i = 0; i < 8; ++i) {
            double a = i * std::numbers::pi / 4 + p.flare * 0.4;
            int x = int(kCx + (kInner + 3 + p.flare * 2) * std::cos(a));
            int y = int(32 + (kInner + 1 + p.flare * 2) * std::sin(a) * 0.9);
            img.set(x, y, pal::white);
        }
    return img;
}

// --- Price panel ---

constexpr int kPanelW = 64, kPanelH = 40;

Image babyIcon() {
    return fromRows({".IIIIIII.", "IWWefeeeI", "IWIeeIefI", "IWIeeIefI", "IeeeeeLfI", "IeeeeeffI",
                     "IefIIIfFI", ".IfI.IFI.", "..I...I.."},
                    paletteKeys());
}

Image mobIcon() {
    return fromRows({"..IIIII..", ".IwLLLPI.", "IwILLLIPI", "ILLILILPI", "ILWIPIWDI", "IPPPPPPDI",
                     "IPPIIIPDI", ".IDDDDDI.", "..IIIII.."},
                    paletteKeys());
}

Image panel(double grow) {
    Image img(kPanelW, kPanelH);
    int w = std::max(8, int(std::round(kPanelW * grow))),
        h = std::max(6, int(std::round(kPanelH * grow)));
    int x0 = (kPanelW - w) / 2, y0 = kPanelH - h;
    Mask board(kPanelW, kPanelH);
    board.rect(x0 + 2, y0, w - 4, h).rect(x0 + 1, y0 + 1, w - 2, h - 2).rect(x0, y0 + 2, w, h - 4);
    drawPart(img, board, pal::biscuitRamp);
    Mask inset(kPanelW, kPanelH);
    inset.rect(x0 + 4, y0 + 4, w - 8, h - 8);
    if (w > 12 && h > 12) inset.shade(img, {pal::cream, pal::cream, pal::cream, pal::cream});
    if (grow < 1) return img;
    // "NEED" on a pink ribbon, then the two icon rows.
    Mask ribbon(kPanelW, kPanelH);
    ribbon.rect(18, 1, 28, 10);
    drawPart(img, ribbon, pal::hotPinkRamp);
    Image text(kPanelW, kPanelH);
    setText("NEED", 32 - textWidth("NEED") / 2, 2, 1,
            [&](int x, int y) { text.set(x, y, pal::white); });
    text.outline(pal::ink);
    img.blit(text, 0, 0);
    img.blit(babyIcon(), 14, 14);
    img.blit(mobIcon(), 14, 26);
    // A small "x" after each icon; the numbers follow it.
    for (int row : {18, 30}) {
        img.set(26, row, pal::biscuitDeep);
        img.set(28, row, pal::biscuitDeep);
        img.set(27, row + 1, pal::biscuitDeep);
        img.set(26, row + 2, pal::biscuitDeep);
        img.set(28, row + 2, pal::biscuitDeep);
    }
    return img;
}

Image sparkle() { return fromRows({".L.", "LWL", ".L."}, paletteKeys()); }

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv) / "sprites";
    Sheet portal(kCell, kCell, 8);
    portal.add(render({}));
    portal.add(render({.glint = true}));
    portal.add(render({.lock = 1}));
    const double open[4] = {0.1, 0.35, 0.65, 0.9};
    for (int i = 0; i < 4; ++i)
        portal.add(render({.doorOpen = open[i], .lock = 2, .swirl = i * 0.06}));
    for (int i = 0; i < 4; ++i) portal.add(render({.doorOpen = 1, .lock = 2, .swirl = i * 0.25}));
    portal.add(render({.doorOpen = 1, .lock = 2, .swirl = 0.1, .flare = 1}));
    portal.add(render({.doorOpen = 1, .lock = 2, .swirl = 0.2, .flare = 2}));
    portal.save(dir / "exit_portal.png", 0.5, 0);

    Sheet panels(kPanelW, kPanelH, 5);
    for (double g : {0.2, 0.45, 0.7, 0.9, 1.0}) panels.add(panel(g));
    panels.save(dir / "exit_panel.png", 0.5, 0);
    sparkle().savePng(dir / "portal_particle.png");
    return 0;
}
