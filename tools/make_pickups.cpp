// Draws the things the hero collects:
//   sprites/coin.png (+ .json)          6 cells of 12 x 12, pivot centre: a gold coin with a
//                                       tooth stamped on it, spinning (0 face on ... 3 edge on)
//   sprites/coin_sparkle_particle.png   5 x 5 four-pointed sparkle
//   sprites/baby_tooth.png (+ .json)    13 cells of 16 x 16, pivot centre, facing left (the
//       game flips it to run right): 0-1 idle, 2-3 cry, 4-6 hop, 7-10 run, 11-12 celebrate
//   sprites/tear_particle.png           3 x 4 tear drop for the crying area
//   sprites/toothpaste_dispenser.png (+ .json)  8 cells of 32 x 32, pivot bottom centre,
//       nozzle on the left: 0 idle, 1-3 squeeze down, 4 held down, 5-7 spring back
//   sprites/toothpaste_tube.png (+ .json)       14 x 8 tube, pivot centre
//   sprites/toothpaste_particle.png     4 x 4 blob of paste
#include <cmath>

#include "lib/keys.h"
#include "lib/sheet.h"

using namespace art;

namespace {

// --- Coin ---

Image coin(int frame) {
    constexpr int s = 12;
    Image img(s, s);
    const double rx[6] = {5, 3.8, 2.2, 0.8, 2.2, 3.8};
    Mask m(s, s);
    m.ellipse(6, 6, std::max(rx[frame], 1.0), 5);
    drawPart(img, m, pal::lemonRamp);
    if (frame == 3) return img;  // edge on: a thin gold rim
    // The rim, one tone down, and a tooth stamped in the middle, squeezed as the coin turns.
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            if (!m(x, y)) continue;
            double dx = (x + 0.5 - 6) / rx[frame], dy = (y + 0.5 - 6) / 5;
            double d = dx * dx + dy * dy;
            if (d > 0.5 && d < 0.75 && rimTone(m, x, y) < 2) img.set(x, y, pal::lemonDark);
        }
    if (rx[frame] >= 3.5) {
        img.fill(5, 4, 2, 3, pal::lemonLight);
        img.set(4, 4, pal::lemonLight);
        img.set(7, 4, pal::lemonLight);
        img.set(5, 7, pal::lemonDark);
        img.set(6, 7, pal::lemonDark);
    } else {
        img.fill(6, 4, 1, 3, pal::lemonLight);
    }
    img.set(3, 3, pal::white);
    return img;
}

Image sparkle() { return fromRows({"..y..", "..Y..", "yYWYy", "..Y..", "..y.."}, paletteKeys()); }

// --- Baby tooth ---

constexpr int kTooth = 16;

enum class Eyes { Open, Shut, Joy };
enum class Mouth { Small, Smile, Wail };

// One pose of the baby tooth, drawn from hand-made rows: the crown (stretched or squashed
// by a row), the face, two roots and, when cheering, two little arms.
struct Tooth {
    int stretch = 0;  // +1 taller, -1 squashed
    int dy = 0;       // rows up (negative) or down
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Small;
    int rootL = 0, rootR = 0;  // root shift: -1 forward (left), +1 back
    bool liftL = false, liftR = false;
    bool arms = false;
    int tears = 0;  // rows of tears below the eyes
};

Image babyTooth(const Tooth& t) {
    std::vector<std::string_view> rows = {"..IIIIIIII..", ".IWWeeeeefI.", "IWWeeeeeeefI"};
    if (t.stretch >= 0) rows.push_back("IWeeeeeeeefI");
    if (t.stretch > 0) rows.push_back("IWeeeeeeeefI");
    switch (t.eyes) {
        case Eyes::Open:
            rows.insert(rows.end(), {"IeIeeIeeeefI", "IeIeeIeeeefI"});
            break;
        case Eyes::Shut:
            rows.insert(rows.end(), {"IIIeIIIeeefI", "IeeeeeeeeefI"});
            break;
        case Eyes::Joy:
            rows.insert(rows.end(), {"IeIeeIeeeefI", "IIeIIeIeeefI"});
            break;
    }
    rows.push_back("IeeeeeeLeefI");
    switch (t.mouth) {
        case Mouth::Small:
            rows.push_back("IeeeIeeeeffI");
            break;
        case Mouth::Smile:
            rows.insert(rows.end(), {"IeeIIIeeeffI"});
            break;
        case Mouth::Wail:
            rows.insert(rows.end(), {"IeeIIeeeeffI", "IfeIIeeeeffI"});
            break;
    }
    rows.push_back("IffeeeeeeffI");
    rows.push_back(".IffFIIFffI.");
    int crownH = int(rows.size());
    Image body(12, crownH);
    int y = 0;
    for (auto r : rows) {
        for (int x = 0; x < 12; ++x)
            if (r[x] != '.') body.set(x, y, paletteKeys().at(r[x]));
        ++y;
    }
    Image img(kTooth, kTooth);
    int top = 15 - (crownH + 2) + t.dy;  // roots end on row 14
    // Roots: two short stubs under the crown.
    for (int k = 0; k < 2; ++k) {
        int x = 3 + (k == 0 ? 0 : 6) + (k == 0 ? t.rootL : t.rootR);
        bool lift = k == 0 ? t.liftL : t.liftR;
        Image root = lift ? fromRows({"IfFI", ".II."}, paletteKeys())
                          : fromRows({"IffI", "IfFI", ".II."}, paletteKeys());
        img.blit(root, x, top + crownH - 1);
    }
    img.blit(body, 2, top);
    if (t.tears > 0)
        for (int x : {3, 6})
            for (int k = 0; k < t.tears; ++k)
                img.set(x, top + 6 + k, k == t.tears - 1 ? pal::blue : pal::blueLight);
    if (t.arms) {
        img.blit(fromRows({"I.", "eI", ".I"}, paletteKeys()), 1, top + 4);
        img.blit(fromRows({".I", "Ie", "I."}, paletteKeys()), 13, top + 4);
        img.set(0, top + 3, pal::ink);
        img.set(15, top + 3, pal::ink);
    }
    // A pink bow on the crown: the baby of the family.
    img.blit(fromRows({"II.II", "ILILI", "II.II"}, paletteKeys()), 8, top - 1);
    return img;
}

Image tear() { return fromRows({".u.", "uUu", "UUx", ".x."}, paletteKeys()); }

std::vector<Tooth> babyFrames() {
    std::vector<Tooth> f;
    f.push_back({});                                                      // 0 idle
    f.push_back({.stretch = -1});                                         // 1 idle, breathing out
    f.push_back({.eyes = Eyes::Shut, .mouth = Mouth::Wail, .tears = 1});  // 2-3 cry
    f.push_back({.stretch = -1, .eyes = Eyes::Shut, .mouth = Mouth::Wail, .tears = 3});
    f.push_back({.stretch = -1, .dy = 1, .mouth = Mouth::Smile});  // 4 hop: crouch
    f.push_back({.stretch = 1,
                 .dy = -1,
                 .eyes = Eyes::Joy,
                 .mouth = Mouth::Smile,
                 .liftL = true,
                 .liftR = true,
                 .arms = true});                          // 5 up
    f.push_back({.stretch = -1, .mouth = Mouth::Smile});  // 6 land
    const int rl[4] = {-1, 0, 1, 0}, bob[4] = {0, -1, 0, -1};
    for (int i = 0; i < 4; ++i)  // 7-10 run
        f.push_back({.dy = bob[i],
                     .mouth = Mouth::Smile,
                     .rootL = rl[i],
                     .rootR = -rl[i],
                     .liftL = i == 3,
                     .liftR = i == 1});
    f.push_back({.stretch = 1,
                 .dy = -1,
                 .eyes = Eyes::Joy,
                 .mouth = Mouth::Smile,
                 .arms = true});                                            // 11 celebrate
    f.push_back({.eyes = Eyes::Joy, .mouth = Mouth::Smile, .arms = true});  // 12
    return f;
}

// --- Toothpaste ---

constexpr int kDisp = 32;

// A mint pump bottle with a white pump head and a nozzle pointing left.
Image dispenser(int press, int squash, bool squirt) {
    Image img(kDisp, kDisp);
    int top = 15 + squash;  // top row of the bottle
    Mask bottle(kDisp, kDisp);
    bottle.rect(9 - squash, top + 1, 14 + 2 * squash, 31 - top - 1)
        .rect(10 - squash, top, 12 + 2 * squash, 31 - top);
    drawPart(img, bottle, pal::mintRamp);
    // Label: a white band with a red stripe, like a tube of paste.
    for (int x = 11 - squash; x < 21 + squash; ++x) {
        img.set(x, top + 6, pal::white);
        img.set(x, top + 7, pal::red);
        img.set(x, top + 8, pal::white);
    }
    img.fill(10 - squash, 30, 12 + 2 * squash, 1, pal::mintDeep);
    // Stem and pump head, pressed down by `press` rows.
    int head = 6 + press;
    Mask stem(kDisp, kDisp);
    stem.rect(15, head + 3, 2, top - head - 3);
    drawPart(img, stem, pal::enamelRamp);
    Mask nozzle(kDisp, kDisp);
    nozzle.rect(6, head + 1, 9, 2);
    drawPart(img, nozzle, pal::enamelRamp);
    Mask cap(kDisp, kDisp);
    cap.rect(12, head, 8, 3).rect(13, head - 1, 6, 1);
    drawPart(img, cap, pal::enamelRamp);
    img.fill(13, head, 6, 1, pal::white);
    if (squirt) {
        Mask paste(kDisp, kDisp);
        paste.disc(4.5, head + 2, 2).disc(2.5, head + 3, 1.5);
        drawPart(img, paste, pal::enamelRamp);
        img.set(3, head + 2, pal::mintLight);
        img.set(4, head + 3, pal::mint);
    }
    return img;
}

// A tube lying on its side: red cap on the left, mint stripe, crimped end on the right.
Image tube() {
    return fromRows({"...IIIIIIIIIII", "..IWWWWWWWWWWI", "IIIeMMMMMMMeII", "IrIeeeeeeeeeeI",
                     "IqIeeeeeeeeeeI", "IIIfffffffffII", "..IFFFFFFFFFFI", "...IIIIIIIIIII"},
                    paletteKeys());
}

Image pasteParticle() { return fromRows({".WW.", "WWem", "Wemn", ".mn."}, paletteKeys()); }

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv) / "sprites";
    Sheet coins(12, 12, 6);
    for (int f = 0; f < 6; ++f) coins.add(coin(f));
    coins.save(dir / "coin.png", 0.5, 0.5);
    sparkle().savePng(dir / "coin_sparkle_particle.png");

    Sheet baby(kTooth, kTooth, 13);
    for (const Tooth& t : babyFrames()) baby.add(babyTooth(t));
    baby.save(dir / "baby_tooth.png", 0.5, 0.5);
    tear().savePng(dir / "tear_particle.png");

    Sheet disp(kDisp, kDisp, 8);
    disp.add(dispenser(0, 0, false));
    disp.add(dispenser(2, 0, false));
    disp.add(dispenser(4, 1, false));
    disp.add(dispenser(6, 2, true));
    disp.add(dispenser(6, 1, false));
    disp.add(dispenser(3, 0, false));
    disp.add(dispenser(-1, 0, false));
    disp.add(dispenser(0, 0, false));
    disp.save(dir / "toothpaste_dispenser.png", 0.5, 0);
    saveWithPivot(tube(), dir / "toothpaste_tube.png", 0.5, 0.5);
    pasteParticle().savePng(dir / "toothpaste_particle.png");
    return 0;
}
