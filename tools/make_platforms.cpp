// Draws the level pieces that move under the hero:
//   sprites/moving_platform.png        48 x 12 lemon wafer raft, pivot centre
//   sprites/drop_platform.png          48 x 12 biscuit cracker, pivot centre
//   sprites/drop_platform_cracks.png (+ .json) 4 cells of 48 x 12, pivot centre, drawn over
//                                      the cracker: 0 none, 1-3 the cracks spreading
//   sprites/drop_crumb_particle.png    4 x 4 biscuit crumb
//   sprites/boat.png                   64 x 24 raft with a striped sail, facing right, pivot
//                                      centre; its deck is row 13
#include "lib/sheet.h"

using namespace art;

namespace {

constexpr int kW = 48, kH = 12;

// A wafer with a rounded outline and candy stripes across it.
Image movingPlatform() {
    Image img(kW, kH);
    Mask wafer(kW, kH);
    wafer.rect(2, 1, kW - 4, kH - 2).rect(1, 2, kW - 2, kH - 4);
    drawPart(img, wafer, pal::lemonRamp);
    for (int y = 2; y < kH - 2; ++y)
        for (int x = 2; x < kW - 2; ++x)
            if ((x + y) % 8 < 2) img.set(x, y, y < 4 ? pal::pinkLight : pal::pink);
    // The wafer's grid of dents.
    for (int x = 6; x < kW - 4; x += 6) img.set(x, kH - 4, pal::lemonDeep);
    for (int x = 3; x < kW - 3; ++x) img.set(x, 1, pal::lemonLight);
    return img;
}

// A cracker with its docking holes in a row.
Image dropPlatform() {
    Image img(kW, kH);
    Mask cracker(kW, kH);
    cracker.rect(1, 1, kW - 2, kH - 2);
    drawPart(img, cracker, pal::biscuitRamp);
    for (int x = 5; x < kW - 3; x += 6) {
        img.set(x, 5, pal::biscuitDeep);
        img.set(x, 6, pal::biscuitDark);
    }
    for (int x = 2; x < kW - 2; ++x) img.set(x, 1, pal::cream);
    return img;
}

// The cracks spread from two points as the cracker shakes; chips of it light up.
Image cracks(int stage) {
    Image img(kW, kH);
    if (stage == 0) return img;
    auto crack = [&](int x, int from, int to, int lean) {
        for (int y = from; y <= to; ++y) img.set(x + (y * lean) / 4, y, pal::ink);
    };
    crack(14, 1, 4 + 2 * stage, 1);
    if (stage >= 2) crack(33, 1, 10, -1);
    if (stage >= 3) {
        crack(24, 5, 10, 1);
        crack(40, 3, 8, 1);
        for (auto [x, y] : {std::pair{16, 2}, {31, 3}, {26, 8}, {9, 6}}) img.set(x, y, pal::cream);
    }
    return img;
}

// A raft of wafer planks with a lollipop mast and a striped sail blowing to the right.
Image boat() {
    constexpr int w = 64, h = 24;
    Image img(w, h);
    Mask mast(w, h);
    mast.rect(20, 2, 2, 11);
    drawPart(img, mast, pal::enamelRamp);
    Mask sail(w, h);
    sail.polygon({{23, 2}, {36, 8}, {23, 12}});
    drawPart(img, sail, pal::cloudRamp);
    for (int y = 2; y < 13; ++y)
        for (int x = 23; x < 36; ++x)
            if (sail(x, y) && (x / 3) % 2 == 0) img.set(x, y, pal::pink);
    Mask knob(w, h);
    knob.disc(21, 2, 2);
    drawPart(img, knob, pal::cherryRamp);
    Mask hull(w, h);
    hull.polygon({{1, 13}, {63, 13}, {58, 23}, {6, 23}});
    drawPart(img, hull, pal::biscuitRamp);
    for (int x = 3; x < w - 3; ++x) {
        img.set(x, 13, pal::cream);
        if (hull(x, 17)) img.set(x, 17, pal::biscuitDark);
        if (hull(x, 20)) img.set(x, 20, pal::biscuitDark);
    }
    for (int x = 10; x < w - 8; x += 9)
        for (int y = 14; y < 23; ++y)
            if (hull(x, y)) img.set(x, y, pal::biscuitDeep);
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv) / "sprites";
    saveWithPivot(movingPlatform(), dir / "moving_platform.png", 0.5, 0.5);
    saveWithPivot(dropPlatform(), dir / "drop_platform.png", 0.5, 0.5);
    Sheet sheet(kW, kH, 4);
    for (int stage = 0; stage < 4; ++stage) sheet.add(cracks(stage));
    sheet.save(dir / "drop_platform_cracks.png", 0.5, 0.5);
    biscuitCrumb().savePng(dir / "drop_crumb_particle.png");
    saveWithPivot(boat(), dir / "boat.png", 0.5, 0.5);
    return 0;
}
