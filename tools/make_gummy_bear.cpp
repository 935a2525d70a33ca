// Draws the gummy bear boss, its gum drops, the arena doors, the boss health bar and the
// speech box:
//   sprites/gummy_bear.png (+ .json)  15 cells of 48 x 48, pivot bottom centre, facing the
//       viewer: 0 asleep, 1 waking, 2 standing tall, 3-4 idle, 5-6 bounce (squash, stretch),
//       7 jump, 8 fall, 9 landed (flattened), 10 hurt, 11-14 the final spin (turning round)
//   sprites/gum_drop.png (+ .json)  4 cells of 12 x 12, pivot centre: lime, cherry, lemon,
//       grape gum drops
//   sprites/gum_drop_particle.png  4 x 4 sugared chunk, sprites/gummy_particle.png 6 x 6 and
//       sprites/gummy_particle_large.png 10 x 10 bits of gummy for the bear's bursts
//   sprites/gummy_door.png  16 x 64 candy-cane bars, pivot centre
//   sprites/boss_health_bar.png (+ .json)  21 cells of 88 x 12, pivot centre: entry 2h shows h
//       of 10 hearts full, entry 2h + 1 the same with heart h + 1 flashing white
//   sprites/boss_speech.png  296 x 30, the speech box panel
//   sprites/arena_floor.png  16 x 16, pivot centre: the arena's floor tile, gummy slab on soil
//   animations/gummy_bear.controller.json and gummy_bear_final.controller.json: the bear's
//       clips and the frames at which they call the boss (the final bear wakes through
//       FinalBossFinishedActivate and spins in its "die" state)
#include <cmath>

#include "lib/sheet.h"

using namespace art;

namespace {

constexpr int kCell = 48;

struct Pose {
    double squash = 1;  // height scale of the body
    double wide = 1;    // width scale (the spin narrows it)
    int eyes = 0;       // 0 angry, 1 shut, 2 crossed out, 3 wide
    int arms = 0;       // 0 down, 1 up, 2 out
    bool mirror = false;
    bool back = false;  // seen from behind in the spin
};

Image bear(const Pose& p) {
    Image img(kCell, kCell);
    const double cx = kCell / 2.0, feet = kCell - 1;
    const double bodyH = 17 * p.squash, headR = 9 * std::sqrt(p.squash);
    const double bodyY = feet - 3 - bodyH / 2 - 1, headY = bodyY - bodyH / 2 - headR + 4;
    const double w = p.wide;
    const Ramp& gum = pal::cherryRamp;
    // Arms behind the body.
    Mask arms(kCell, kCell);
    const double ay = bodyY - bodyH / 4;
    for (int s = -1; s <= 1; s += 2) {
        double hx = cx + s * 13 * w, hy = p.arms == 1 ? ay - 12 : p.arms == 2 ? ay - 2 : ay + 8;
        arms.line(cx + s * 8 * w, ay, hx, hy, 3.2);
    }
    drawPart(img, arms, gum);
    // Feet, body, ears, head.
    Mask feetM(kCell, kCell);
    feetM.ellipse(cx - 6 * w, feet - 2.5, 5 * w + 0.5, 3).ellipse(cx + 6 * w, feet - 2.5, 5 * w + 0.5, 3);
    drawPart(img, feetM, gum);
    Mask body(kCell, kCell);
    body.ellipse(cx, bodyY, 11 * w + 0.5, bodyH / 2);
    drawPart(img, body, gum);
    Mask ears(kCell, kCell);
    ears.disc(cx - 7 * w, headY - headR + 2, 3.5).disc(cx + 7 * w, headY - headR + 2, 3.5);
    drawPart(img, ears, gum);
    Mask head(kCell, kCell);
    head.ellipse(cx, headY, headR * w + 0.5, headR);
    drawPart(img, head, gum);
    // The gummy gleam: a pale belly and a shine on the head, top left.
    if (!p.back) {
        Mask belly(kCell, kCell);
        belly.ellipse(cx, bodyY + 1, 6 * w + 0.5, bodyH / 2 - 4);
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x)
                if (belly(x, y)) img.set(x, y, toneOf(gum, 0));
    }
    img.set(int(cx - headR * w * 0.5), int(headY - headR * 0.55), pal::white);
    img.set(int(cx - headR * w * 0.5) + 1, int(headY - headR * 0.55), pal::white);
    img.set(int(cx - 8 * w), int(bodyY - bodyH / 3), pal::white);
    if (!p.back) {
        // Eyes and mouth.
        const int ey = int(headY - 1);
        for (int s = -1; s <= 1; s += 2) {
            const int ex = int(cx + s * 3.5 * w) - 1;
            switch (p.eyes) {
                case 1: img.fill(ex, ey + 1, 3, 1, pal::ink); break;
                case 2:
                    img.set(ex, ey, pal::ink); img.set(ex + 2, ey, pal::ink);
                    img.set(ex + 1, ey + 1, pal::ink);
                    img.set(ex, ey + 2, pal::ink); img.set(ex + 2, ey + 2, pal::ink);
                    break;
                case 3: img.fill(ex, ey - 1, 3, 4, pal::white); img.fill(ex + 1, ey, 1, 2, pal::ink); break;
                default:
                    img.fill(ex, ey, 3, 3, pal::white);
                    img.fill(ex + (s < 0 ? 2 : 0), ey + 1, 1, 2, pal::ink);
                    // Brows slanting in: a cross bear.
                    img.set(s < 0 ? ex : ex + 2, ey - 2, pal::ink);
                    img.fill(s < 0 ? ex + 1 : ex, ey - 1, 2, 1, pal::ink);
            }
        }
        const int my = int(headY + headR * 0.45);
        if (p.eyes == 2 || p.eyes == 3) img.fill(int(cx) - 1, my - 1, 3, 3, pal::ink);
        else img.fill(int(cx) - 2, my, 5, 1, pal::ink);
        img.set(int(cx), int(headY + 2), pal::pinkDeep);  // the nose
        // The director's bow tie.
        const int ty = int(bodyY - bodyH / 2 + 1);
        img.fill(int(cx) - 3, ty, 2, 3, pal::lemonDark);
        img.fill(int(cx) + 2, ty, 2, 3, pal::lemonDark);
        img.fill(int(cx) - 1, ty + 1, 3, 1, pal::lemonDeep);
    }
    if (!p.mirror) return img;
    Image out(kCell, kCell);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) out.set(kCell - 1 - x, y, img.get(x, y));
    return out;
}

Image gumDrop(const Ramp& r) {
    Image img(12, 12);
    Mask m(12, 12);
    m.ellipse(6, 7, 5, 4.5).rect(1, 7, 10, 4).ellipse(6, 4.5, 3.5, 3.5);
    drawPart(img, m, r);
    // Sugar specks.
    const int sx[5] = {3, 7, 5, 8, 4}, sy[5] = {6, 5, 8, 8, 9};
    for (int i = 0; i < 5; ++i) img.set(sx[i], sy[i], pal::white);
    return img;
}

Image door() {
    Image img(16, 64);
    Mask bars(16, 64);
    bars.rect(2, 0, 12, 64);
    drawPart(img, bars, pal::enamelRamp);
    // Candy stripes running down the bars.
    for (int y = 0; y < 64; ++y)
        for (int x = 3; x < 13; ++x)
            if (((x + y) / 4) % 2 == 0) img.set(x, y, (x + y) % 4 == 0 ? pal::redDark : pal::red);
    img.fill(0, 0, 16, 3, pal::ink);
    img.fill(1, 1, 14, 1, pal::cocoa);
    img.fill(0, 61, 16, 3, pal::ink);
    img.fill(1, 62, 14, 1, pal::cocoa);
    return img;
}

void heart(Image& img, int x, int y, Rgba fill, Rgba shade) {
    static const char* rows[6] = {".XX.XX.", "XXXXXXX", "XXXXXXX", ".XXXXX.", "..XXX..", "...X..."};
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 7; ++i)
            if (rows[j][i] == 'X') img.set(x + i, y + j, j >= 3 ? shade : fill);
    img.set(x + 1, y + 1, pal::white);
}

Image healthBar(int full, bool flash) {
    Image img(88, 12);
    img.fill(0, 0, 88, 12, pal::ink);
    img.fill(1, 1, 86, 10, pal::cocoaDark);
    for (int i = 0; i < 10; ++i) {
        const int x = 3 + i * 8 + (i >= 5 ? 2 : 0) - 1, y = 3;
        if (i < full) heart(img, x, y, pal::red, pal::redDark);
        else if (flash && i == full) heart(img, x, y, pal::white, pal::enamel);
        else heart(img, x, y, pal::cocoa, pal::cocoa);
    }
    return img;
}

Image speechBox() {
    // Two lines of the pixel font: low enough to leave the final boss's float point in view.
    Image img(296, 30);
    Mask m(296, 30);
    m.rect(2, 0, 292, 30).rect(0, 2, 296, 26);
    drawPart(img, m, {pal::grapeDeep, pal::grapeDeep, pal::grapeDeep, pal::grapeDeep});
    img.fill(3, 3, 290, 1, pal::grapeDark);
    return img;
}

Image arenaFloor() {
    Image img(16, 16);
    img.fill(0, 0, 16, 16, pal::biscuitDark);
    for (int x = 0; x < 16; ++x) {
        img.set(x, 0, pal::ink);
        for (int y = 1; y < 6; ++y) img.set(x, y, y == 1 ? pal::redLight : y < 5 ? pal::red : pal::redDark);
        img.set(x, 6, pal::ink);
    }
    // Seams between the slabs, and crumbs in the soil below.
    img.fill(15, 1, 1, 5, pal::redDark);
    img.set(3, 10, pal::biscuitDeep);
    img.set(10, 12, pal::biscuitDeep);
    img.set(7, 14, pal::biscuit);
    img.set(2, 2, pal::white);
    return img;
}

Image bit(int size, const Ramp& r) {
    Image img(size, size);
    Mask m(size, size);
    m.disc(size / 2.0, size / 2.0, size / 2.0 - 0.6);
    drawPart(img, m, r);
    return img;
}

using nlohmann::ordered_json;

ordered_json frames(std::initializer_list<std::pair<int, double>> cells) {
    ordered_json list = ordered_json::array();
    for (auto [cell, seconds] : cells)
        list.push_back({"sprites/gummy_bear.png#" + std::to_string(cell), seconds});
    return list;
}

ordered_json clip(ordered_json f, bool loop, ordered_json events = ordered_json::array()) {
    ordered_json c = {{"frames", std::move(f)}};
    if (loop) c["loop"] = true;
    if (!events.empty()) c["events"] = std::move(events);
    return {{"clip", c}};
}

// Idle loops of 0.8 s and bounce loops of 0.45 s: four of each (two of each when the bear is
// low) before a leap, so the hero has a few seconds to strike between leaps.
ordered_json controller(bool finalBoss) {
    ordered_json states = {
        {"asleep", clip(frames({{0, 1}}), true)},
        {"wake", clip(frames({{0, 0.3}, {1, 0.3}, {0, 0.2}, {1, 0.6}}), false,
                      {{1.38, finalBoss ? "FinalBossFinishedActivate" : "FinishedActivate"}})},
        {"stand", clip(frames({{2, 0.7}}), false, {{0.68, "FinishStand"}})},
        {"idle", clip(frames({{3, 0.4}, {4, 0.4}}), true, {{0.78, "IdleCount"}})},
        {"bounce", clip(frames({{5, 0.2}, {6, 0.25}}), true, {{0.43, "JumpLoopCount"}})},
        {"jump", clip(frames({{7, 1}}), false)},
        {"fall", clip(frames({{8, 1}}), false)},
        {"landed", clip(frames({{9, 1}}), false)},
        {"hurt", clip(frames({{10, 0.5}}), false, {{0.48, "FinishedHurt"}})},
    };
    ordered_json transitions = {
        {{"from", "asleep"}, {"to", "wake"}, {"conditions", {{"Activate"}}}},
        {{"from", "wake"}, {"to", "stand"}, {"conditions", {{"Stand"}}}},
        {{"from", "stand"}, {"to", "idle"}, {"conditions", {{"StandFinished"}}}},
        {{"from", "idle"}, {"to", "bounce"}, {"conditions", {{"Jump"}}}},
        {{"from", "bounce"}, {"to", "jump"}, {"conditions", {{"JumpCountComplete"}}}},
        {{"from", "jump"}, {"to", "fall"}, {"conditions", {{"Falling"}}}},
        {{"from", "fall"}, {"to", "landed"}, {"conditions", {{"Landed"}}}},
        {{"from", "landed"}, {"to", "idle"}, {"conditions", {{"Restart"}}}},
        {{"from", "any"}, {"to", "hurt"}, {"conditions", {{"Hurt"}}}},
        {{"from", "hurt"}, {"to", "idle"}, {"exitTime", true}},
    };
    if (finalBoss) {
        // Five turns of 0.9 s: the fifth ends after the shout is typed out and before the
        // talk hands the hero back.
        states["die"] = clip(frames({{11, 0.225}, {12, 0.225}, {13, 0.225}, {14, 0.225}}), true,
                             {{0.88, "DeathSpinCount"}});
        transitions.push_back({{"from", "any"}, {"to", "die"}, {"conditions", {{"Die"}}}});
    }
    ordered_json parameters = ordered_json::object();
    for (const char* p : {"Activate", "Stand", "StandFinished", "Jump", "JumpCountComplete",
                          "Falling", "Landed", "Restart", "Hurt", "Die"})
        parameters[p] = "trigger";
    return {{"parameters", parameters}, {"default", "asleep"}, {"states", states},
            {"transitions", transitions}};
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv) / "sprites";
    Sheet bears(kCell, kCell, 8);
    bears.add(bear({.squash = 0.8, .eyes = 1}));
    bears.add(bear({.squash = 0.9, .eyes = 3}));
    bears.add(bear({.squash = 1.1, .arms = 1}));
    bears.add(bear({}));
    bears.add(bear({.squash = 0.95, .arms = 2}));
    bears.add(bear({.squash = 0.8, .wide = 1.1}));
    bears.add(bear({.squash = 1.1, .wide = 0.92, .arms = 1}));
    bears.add(bear({.squash = 1.15, .wide = 0.9, .eyes = 3, .arms = 1}));
    bears.add(bear({.squash = 1.05, .eyes = 3, .arms = 2}));
    bears.add(bear({.squash = 0.65, .wide = 1.25, .arms = 2}));
    bears.add(bear({.squash = 0.9, .eyes = 2, .arms = 1}));
    bears.add(bear({.eyes = 2, .arms = 2}));
    bears.add(bear({.wide = 0.55, .eyes = 2, .arms = 2, .mirror = true}));
    bears.add(bear({.eyes = 2, .arms = 2, .back = true}));
    bears.add(bear({.wide = 0.55, .eyes = 2, .arms = 2, .back = true}));
    bears.save(dir / "gummy_bear.png", 0.5, 0);
    Sheet drops(12, 12, 4);
    for (const Ramp& r : {pal::mintRamp, pal::cherryRamp, pal::lemonRamp, pal::grapeRamp})
        drops.add(gumDrop(r));
    drops.save(dir / "gum_drop.png", 0.5, 0.5);
    bit(4, pal::mintRamp).savePng(dir / "gum_drop_particle.png");
    bit(6, pal::cherryRamp).savePng(dir / "gummy_particle.png");
    bit(10, pal::cherryRamp).savePng(dir / "gummy_particle_large.png");
    saveWithPivot(door(), dir / "gummy_door.png", 0.5, 0.5);
    Sheet bar(88, 12, 3);
    for (int h = 0; h <= 10; ++h) {
        bar.add(healthBar(h, false));
        if (h < 10) bar.add(healthBar(h, true));
    }
    bar.save(dir / "boss_health_bar.png", 0.5, 0.5);
    speechBox().savePng(dir / "boss_speech.png");
    saveWithPivot(arenaFloor(), dir / "arena_floor.png", 0.5, 0.5);
    auto animations = outputDir(argc, argv) / "animations";
    writeJson(animations / "gummy_bear.controller.json", controller(false));
    writeJson(animations / "gummy_bear_final.controller.json", controller(true));
    return 0;
}
