// Draws the hero Nibbet's sprite sheet: sprites/hero.png (+ .json), 8 x 3 cells of 24 x 24.
// Nibbet is modelled as a few analytic parts (crown, two root-legs, face) in
// body space; each frame is a pose of those parts, sampled at pixel centres (so the dive can
// rotate the whole body), then shaded in screen space (light from the top left) and outlined.
#include <cmath>
#include <numbers>

#include "lib/shape.h"

using namespace art;

namespace {

constexpr int kCell = 24;
constexpr int kColumns = 8;
constexpr int kRows = 3;
// Body space: pixels, origin under the centre of the cell at the feet line, y up.
// The outline grows the fill by 1 px, so the fill's feet end at y = 1 and the ink at row 19.
constexpr double kFeetLine = 20;  // screen row below the last used row

struct P {
    double x = 0, y = 0;
};

struct Limb {
    P a, b;                     // joint and tip, body space
    double ra = 1.7, rb = 1.3;  // radius at the joint and at the tip (roots taper)
};

enum class Eyes { Open, Shut };
enum class Mouth { Smile, Open, Wavy };

struct Pose {
    double top = 15, bottom = 4, halfW = 5;  // crown
    double lean = 0;                         // crown shear: x shift per unit of height
    Limb legs[2] = {{{-2.5, 5}, {-3, 2.6}}, {{2.5, 5}, {3, 2.6}}};
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Smile;
    double angle = 0;  // degrees, counter-clockwise, about the pivot
    P pivot{0, 8};     // body space
    P offset;          // screen shift after rotation, pixels (y up)
    int trail = 0;     // speed lines above the body while plunging (0 = none)
};

enum Label : uint8_t { None, Crown, Leg, LegShadow, Ink, InkSoft, Shine, Cheek, Gleam };

bool inLimb(P p, const Limb& l) {
    double dx = l.b.x - l.a.x, dy = l.b.y - l.a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - l.a.x) * dx + (p.y - l.a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    double ex = p.x - (l.a.x + t * dx), ey = p.y - (l.a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey) <= l.ra + (l.rb - l.ra) * t;
}

// The crown: a rounded block that narrows a little towards its base, with a soft dip
// between the two cusps on top.
bool inCrown(P p, const Pose& s) {
    double cy = (s.top + s.bottom) / 2, b = (s.top - s.bottom) / 2;
    double dy = (p.y - cy) / b;
    double a = s.halfW * (dy < 0 ? 1 - 0.16 * dy * dy : 1);
    double dx = p.x / a;
    if (std::pow(std::abs(dx), 2.4) + std::pow(std::abs(dy), 3.0) > 1) return false;
    double nx = p.x, ny = p.y - (s.top + 0.35);
    return nx * nx + ny * ny > 1.45 * 1.45;
}

// Face features in crown space (already un-sheared), facing right.
Label face(P p, const Pose& s) {
    auto in = [&](double x0, double y0, double x1, double y1) {
        return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
    };
    double e = s.top - 3;  // top of the eyes
    const double eyeX[2] = {-1, 2};
    for (double x : eyeX) {
        switch (s.eyes) {
            case Eyes::Open:
                if (in(x, e - 1, x + 1, e)) return Shine;
                if (in(x, e - 4, x + 2, e)) return Ink;
                break;
            case Eyes::Shut:  // squeezed into "> <"
            {
                bool first = x < 0;
                double tipX = first ? x + 1 : x;
                if (in(tipX, e - 3, tipX + 1, e - 2)) return Ink;
                double backX = first ? x : x + 1;
                if (in(backX, e - 2, backX + 1, e - 1) || in(backX, e - 4, backX + 1, e - 3))
                    return Ink;
                break;
            }
        }
    }
    double m = e - 5;  // the row under the eyes
    switch (s.mouth) {
        case Mouth::Smile:
            if (in(1, m - 1, 2, m)) return InkSoft;
            break;
        case Mouth::Open:
            if (in(1, m - 2, 2, m)) return InkSoft;
            break;
        case Mouth::Wavy:
            if (in(0, m - 1, 1, m) || in(1, m - 2, 2, m - 1) || in(2, m - 1, 3, m)) return InkSoft;
            break;
    }
    if (in(3, m, 5, m + 1)) return Cheek;
    if (in(-4, e - 2, -3, e)) return Gleam;  // glint on the enamel, top left
    return None;
}

Label sample(P screen, const Pose& s) {
    // Undo the rotation about the pivot and the shift.
    double rad = -s.angle * std::numbers::pi / 180;
    double x = screen.x - s.offset.x - s.pivot.x, y = screen.y - s.offset.y - s.pivot.y;
    P p{x * std::cos(rad) - y * std::sin(rad) + s.pivot.x,
        x * std::sin(rad) + y * std::cos(rad) + s.pivot.y};
    P c{p.x - s.lean * (p.y - s.bottom), p.y};
    if (inCrown(c, s)) {
        Label f = face(c, s);
        return f != None ? f : Crown;
    }
    for (const Limb& l : s.legs) {
        if (inLimb(p, l)) {
            P above{p.x + (l.a.x - l.b.x) * 0.4, p.y + (l.a.y - l.b.y) * 0.4};
            P ac{above.x - s.lean * (above.y - s.bottom), above.y};
            if (inCrown(ac, s)) return LegShadow;
            return Leg;
        }
    }
    return None;
}

Image render(const Pose& s) {
    std::vector<Label> lab(kCell * kCell, None);
    auto at = [&](int x, int y) -> Label {
        return x < 0 || y < 0 || x >= kCell || y >= kCell ? None : lab[y * kCell + x];
    };
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            lab[y * kCell + x] = sample({x + 0.5 - kCell / 2.0, kFeetLine - (y + 0.5)}, s);

    Image img(kCell, kCell);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            Label l = at(x, y);
            if (l == None) continue;
            Rgba c;
            switch (l) {
                case Ink:
                    c = pal::ink;
                    break;
                case InkSoft:
                    c = pal::inkSoft;
                    break;
                case Shine:
                    c = pal::white;
                    break;
                case Cheek:
                    c = pal::rose;
                    break;
                case Gleam:
                    c = pal::white;
                    break;
                default: {
                    int tone = rimTone([&](int px, int py) { return at(px, py) != None; }, x, y);
                    // The crown shades the top of each root.
                    if (l == LegShadow) tone = std::max(tone, 2);
                    c = toneOf(pal::enamelRamp, tone);
                    break;
                }
            }
            img.set(x, y, c);
        }
    img.outline(pal::ink);
    // Speed lines trail above a plunging body.
    for (int i = 0; i < s.trail; ++i) {
        const int cols[3] = {8, 12, 15};
        const int lens[3] = {3, 4, 2};
        int x = cols[i], len = lens[i] + (s.trail > 2 ? 1 : 0);
        int y0 = 0;
        while (y0 < kCell && !img.opaque(x, y0)) ++y0;
        for (int k = 0; k < len; ++k)
            img.set(x, y0 - 2 - k, pal::white.withAlpha(k == 0 ? 220 : 150));
    }
    return img;
}

Pose idle(int f) {
    Pose s;
    const double tops[4] = {15, 14.6, 14, 14.6};
    s.top = std::round(tops[f]);
    s.halfW = f == 2 ? 5.3 : 5;
    return s;
}

Pose run(int i) {
    Pose s;
    s.lean = 0.12;
    // Each root's foot through the cycle (forward x, lift): reach, strike, under, behind,
    // push off, pass. The second root runs half a cycle later; frames 1 and 4 strike.
    const P foot[6] = {{0.5, 1.2}, {1, 0}, {0.5, 0}, {-0.5, 0}, {-1, 0.8}, {-0.5, 2}};
    const double raise[6] = {1, 0, 1, 1, 0, 1};  // body height: down on the strikes
    s.top += raise[i];
    s.bottom += raise[i];
    for (int k = 0; k < 2; ++k) {
        P f = foot[(i + 3 * k) % 6];
        double side = k == 0 ? -1 : 1;
        s.legs[k] = {{side * 2.5 + f.x * 0.4, 5 + raise[i]}, {side * 3 + f.x, 2.6 + f.y}};
    }
    return s;
}

Pose jump(int f) {
    Pose s;
    s.top = f == 0 ? 17 : 16;
    s.bottom = 5;
    s.halfW = f == 0 ? 4.5 : 4.8;
    s.legs[0] = {{-2, 5.5}, {-1.6, 2.4}};
    s.legs[1] = {{2, 5.5}, {1.8, 2.0}};
    return s;
}

Pose fall(int f) {
    Pose s;
    s.top = 15;
    s.bottom = 5;
    s.halfW = 5.2;
    s.eyes = Eyes::Open;
    s.mouth = Mouth::Open;
    double spread = f == 0 ? 0 : 0.6;
    s.legs[0] = {{-2.4, 5.5}, {-4.2 - spread, 3.4 + spread}};
    s.legs[1] = {{2.4, 5.5}, {4.2 + spread, 3.4 + spread}};
    return s;
}

Pose attack(int f) {
    Pose s = jump(1);
    s.mouth = Mouth::Open;
    // A forward flip into a head-first plunge; 16 and 17 loop while diving.
    const double angles[4] = {-90, -140, -180, -180};
    s.angle = angles[f];
    if (f >= 2) {
        s.top = f == 2 ? 16 : 17;
        s.halfW = f == 2 ? 5 : 4.7;
        // Roots kicked up and apart, so the upside-down tooth reads at a glance.
        s.legs[0] = {{-2.2, 5.5}, {-3.9, 2.9}};
        s.legs[1] = {{2.2, 5.5}, {3.9, 2.9}};
        s.trail = f == 2 ? 2 : 3;
        s.offset.y = f == 2 ? 0 : 1;  // the longer body still ends on the feet line
    }
    // Head first: the crown's top lands on the feet line once upside down.
    s.pivot = {0, 8.5};
    return s;
}

Pose recover(int f) {
    Pose s;
    // The flip goes on forwards from upside down back to upright.
    const double angles[4] = {-180, -270, -320, -360};
    s.angle = angles[f];
    s.pivot = {0, 8.5};
    switch (f) {
        case 0:  // head still in the ground, squashed
            s.top = 14;
            s.halfW = 5.5;
            s.eyes = Eyes::Shut;
            s.mouth = Mouth::Wavy;
            s.legs[0] = {{-2.4, 5}, {-3.8, 2.6}};
            s.legs[1] = {{2.4, 5}, {3.8, 2.6}};
            s.offset.y = -0.5;
            break;
        case 1:
        case 2:
            s.offset.y = 2;
            break;
        case 3:  // lands upright, a little squashed
            s.top = 14;
            s.halfW = 5.3;
            break;
    }
    return s;
}

Pose hurt(int f) {
    Pose s;
    s.top = f == 0 ? 12 : 13;
    s.bottom = 3.6;
    s.halfW = f == 0 ? 6 : 5.6;
    s.eyes = Eyes::Shut;
    s.mouth = Mouth::Wavy;
    s.legs[0] = {{-2.6, 4.5}, {-3.4, 2.4}};
    s.legs[1] = {{2.6, 4.5}, {3.4, 2.4}};
    s.offset.x = f == 0 ? -1 : 0;
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    auto out = outputDir(argc, argv) / "sprites/hero.png";
    std::vector<Pose> frames;
    for (int f = 0; f < 4; ++f) frames.push_back(idle(f));
    for (int f = 0; f < 6; ++f) frames.push_back(run(f));
    for (int f = 0; f < 2; ++f) frames.push_back(jump(f));
    for (int f = 0; f < 2; ++f) frames.push_back(fall(f));
    for (int f = 0; f < 4; ++f) frames.push_back(attack(f));
    for (int f = 0; f < 4; ++f) frames.push_back(recover(f));
    for (int f = 0; f < 2; ++f) frames.push_back(hurt(f));

    Image sheet(kCell * kColumns, kCell * kRows);
    for (int i = 0; i < int(frames.size()); ++i)
        sheet.copy(render(frames[i]), 0, 0, kCell, kCell, (i % kColumns) * kCell,
                   (i / kColumns) * kCell);
    sheet.savePng(out);
    writeSheetJson(out, kCell, kCell, 0.5, 0.5);
    return 0;
}
