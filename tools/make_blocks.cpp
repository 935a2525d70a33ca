// Draws and sounds the switch blocks and the breakable blocks:
//   sprites/switch_block.png (+ .json)    16 x 16, pivot centre: 0 on (cherry, lit lemon
//                                         mark), 1 off (mint, dim mark), 2-4 the hit's flash
//                                         ring widening (drawn over the block)
//   sprites/breakable_block.png (+ .json) 16 x 16, pivot centre: 0 the cracked biscuit block,
//                                         1 the crumbled stub left on the block beneath
//   sprites/block_crumb.png               4 x 4 biscuit crumb (the break's dust)
//   audio/switch_block.wav                the switch: a plucky two-note clack
//   audio/block_break.wav                 a block breaking: a crunchy crumble
#include <string>

#include "lib/sheet.h"
#include "lib/synth.h"

using namespace art;

namespace {

constexpr int kCell = 16;

// A candy brick with an exclamation mark: inked, lit from the top left.
Image switchPicture(const Ramp& body, Rgba mark, Rgba markShade) {
    Image img(kCell, kCell);
    Mask box(kCell, kCell);
    box.rect(1, 1, kCell - 2, kCell - 2);
    drawPart(img, box, body);
    for (int i = 2; i < kCell - 2; ++i) {
        img.set(i, 2, body.light);
        img.set(2, i, body.light);
        img.set(i, kCell - 3, body.deep);
        img.set(kCell - 3, i, body.deep);
    }
    for (int y = 4; y <= 8; ++y) {
        img.set(7, y, mark);
        img.set(8, y, markShade);
    }
    img.set(7, 10, mark);
    img.set(8, 10, markShade);
    img.set(7, 11, markShade);
    img.set(8, 11, markShade);
    return img;
}

// The hit's flash: a white ring a little outside the block, widening and thinning.
Image flashRing(int grow) {
    Image img(kCell, kCell);
    for (int i = 0; i < kCell; ++i) {
        if ((i + grow) % 3 == 0) continue;
        img.set(i, grow, pal::white);
        img.set(i, kCell - 1 - grow, pal::white);
        img.set(grow, i, pal::white);
        img.set(kCell - 1 - grow, i, pal::white);
    }
    return img;
}

Image breakablePicture() {
    Image img(kCell, kCell);
    Mask box(kCell, kCell);
    box.rect(1, 1, kCell - 2, kCell - 2);
    drawPart(img, box, pal::biscuitRamp);
    const char* cracks[] = {"....c...........", ".....c......c...", ".....cc....c....",
                            "......c...c.....", ".......c.c......", "........c.......",
                            ".......c.cc.....", "......c....c....", ".....c......c...",
                            "...cc........c.."};
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < kCell; ++x)
            if (cracks[y][x] == 'c') img.set(x, y + 3, pal::cocoa);
    return img;
}

// What is left on the block beneath: a ragged row of crumbs along the bottom.
Image brokenStub() {
    Image img(kCell, kCell);
    const int heights[kCell] = {0, 2, 3, 2, 1, 2, 3, 3, 2, 1, 2, 3, 2, 2, 1, 0};
    for (int x = 0; x < kCell; ++x)
        for (int h = 0; h < heights[x]; ++h)
            img.set(x, kCell - 1 - h, h + 1 == heights[x] ? pal::biscuitLight : pal::biscuitDark);
    return img;
}

using namespace synth;

Buffer switchClack() {
    Osc a, b;
    Noise noise(131);
    BandPass knock;
    return render(0.28, [&](double t) {
        double first = a.pulse(noteHz(79), 0.3) * ad(t, 0.002, 0.06);
        double second = b.pulse(noteHz(86), 0.3) * ad(t - 0.07, 0.002, 0.12);
        double k = knock(noise.next(), 1400, 3) * ad(t, 0.001, 0.03);
        return 0.5 * first + 0.5 * second + 0.7 * k;
    });
}

Buffer blockBreak() {
    Noise noise(137);
    LowPass lp;
    Osc thump;
    return render(0.45, [&](double t) {
        double grit =
            lp(noise.next(), glide(t, 4000, 600, 0.35)) *
            (ad(t, 0.002, 0.12) + 0.5 * ad(t - 0.08, 0.002, 0.1) + 0.3 * ad(t - 0.17, 0.002, 0.1));
        double body = thump.sine(glide(t, 140, 60, 0.2)) * ad(t, 0.003, 0.15);
        return 0.9 * grit + 0.6 * body;
    });
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv);
    Sheet switches(kCell, kCell, 5);
    switches.add(switchPicture(pal::hotPinkRamp, pal::lemonLight, pal::lemon));
    switches.add(switchPicture(pal::mintRamp, pal::mintLight, pal::mintDark));
    for (int grow = 0; grow < 3; ++grow) switches.add(flashRing(grow));
    switches.save(dir / "sprites" / "switch_block.png", 0.5, 0.5);
    Sheet breakable(kCell, kCell, 2);
    breakable.add(breakablePicture());
    breakable.add(brokenStub());
    breakable.save(dir / "sprites" / "breakable_block.png", 0.5, 0.5);
    biscuitCrumb().savePng(dir / "sprites" / "block_crumb.png");
    writeEffect(dir / "audio" / "switch_block.wav", switchClack(), -3);
    writeEffect(dir / "audio" / "block_break.wav", blockBreak(), -3);
    return 0;
}
