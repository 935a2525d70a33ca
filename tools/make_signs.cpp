// Draws the signs that stand in the levels:
//   sprites/sign_dive.png   66 x 46 wooden sign on a post that teaches the dive: "JUMP, THEN
//                           JUMP AGAIN TO DIVE!" (pivot bottom centre)
#include <string_view>

#include "lib/glyphs.h"
#include "lib/image.h"
#include "lib/palette.h"
#include "lib/sheet.h"

using namespace art;

namespace {

constexpr int kW = 66, kH = 46, kBoardH = 36;

Image diveSign() {
    Image img(kW, kH);
    // The post, with a darker side, then the board over it.
    img.fill(kW / 2 - 2, kBoardH - 2, 4, kH - kBoardH + 2, pal::biscuitDark);
    img.fill(kW / 2 + 1, kBoardH - 2, 1, kH - kBoardH + 2, pal::biscuitDeep);
    img.fill(1, 1, kW - 2, kBoardH - 2, pal::biscuit);
    img.fill(1, 1, kW - 2, 1, pal::biscuitLight);
    img.fill(1, kBoardH - 3, kW - 2, 2, pal::biscuitDark);
    // Wood grain in a few broken lines.
    for (int y : {9, 19, 28})
        for (int x = 4; x < kW - 4; ++x)
            if ((x * 7 + y) % 11 > 2) img.set(x, y, pal::biscuitLight);
    Image ink(kW, kH);
    int y = 3;
    for (std::string_view line : {"JUMP, THEN", "JUMP AGAIN", "TO DIVE!"}) {
        setText(line, (kW - textWidth(line)) / 2, y, 1,
                [&](int x, int py) { ink.set(x, py, pal::cocoaDark); });
        y += 10;
    }
    img.blit(ink, 0, 0);
    img.outline(pal::ink);
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv) / "sprites";
    saveWithPivot(diveSign(), dir / "sign_dive.png", 0.5, 0);
    return 0;
}
