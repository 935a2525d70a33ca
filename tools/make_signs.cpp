// Draws the signs that stand in the levels, each a biscuit board on a cocoa post:
//   sprites/dive_sign.png (+ .json)   32 x 32 cells, pivot bottom centre: Molar Meadow's sign by
//       the first enemy, 0 the hero jumping over a candy (arrow up), 1 the hero diving onto it
//       head first (arrow down)
//   sprites/sign_dive.png             66 x 46, pivot bottom centre: Sugar Hills' sign that
//       teaches the dive in words, "JUMP, THEN JUMP AGAIN TO DIVE!"
#include <string_view>

#include "lib/glyphs.h"
#include "lib/sheet.h"

using namespace art;

namespace {

// The board spans the picture but for `margin` columns each side and the top row, `boardH`
// rows tall; the post stands under its middle down to the bottom edge.
Image signboard(int w, int h, int margin, int boardH) {
    Image img(w, h);
    Mask post(w, h);
    post.rect(w / 2 - 2, boardH - 1, 4, h - boardH + 1);
    drawPart(img, post, pal::cocoaRamp);
    Mask board(w, h);
    board.rect(margin, 1, w - 2 * margin, boardH);
    drawPart(img, board, pal::biscuitRamp);
    return img;
}

constexpr int kPictureW = 32, kPictureH = 32;

// The hero (a white tooth) over a pink candy: high with an arrow up on face 0, head down on
// it with an arrow down on face 1.
Image pictureSign(bool dive) {
    Image img = signboard(kPictureW, kPictureH, 2, 21);
    Mask candy(kPictureW, kPictureH);
    candy.ellipse(12, 17, 4.5, 2.5);
    drawPart(img, candy, pal::pinkRamp);
    Mask hero(kPictureW, kPictureH);
    hero.disc(12, dive ? 11 : 6.5, 2.6);
    drawPart(img, hero, pal::enamelRamp);
    // The arrow beside the picture, pointing the way the hero goes.
    const int tip = dive ? 17 : 4, tail = dive ? 6 : 15, step = dive ? -1 : 1;
    for (int y = tail; y != tip; y -= step) img.set(23, y, pal::redDark);
    for (int d = 1; d <= 3; ++d) {
        img.set(23 - d, tip + step * d, pal::redDark);
        img.set(23 + d, tip + step * d, pal::redDark);
    }
    img.set(23, tip, pal::redDark);
    return img;
}

constexpr int kWordsW = 66, kWordsH = 46;

Image wordsSign() {
    Image img = signboard(kWordsW, kWordsH, 1, 34);
    // Wood grain in a few broken lines between the lines of words.
    for (int y : {11, 21, 31})
        for (int x = 4; x < kWordsW - 4; ++x)
            if ((x * 7 + y) % 11 > 2) img.set(x, y, pal::biscuitLight);
    int y = 3;
    for (std::string_view line : {"JUMP, THEN", "JUMP AGAIN", "TO DIVE!"}) {
        setText(line, (kWordsW - textWidth(line)) / 2, y, 1,
                [&](int x, int py) { img.set(x, py, pal::cocoaDark); });
        y += 10;
    }
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    auto sprites = outputDir(argc, argv) / "sprites";
    Sheet picture(kPictureW, kPictureH, 2);
    picture.add(pictureSign(false));
    picture.add(pictureSign(true));
    picture.save(sprites / "dive_sign.png", 0.5, 0);
    saveWithPivot(wordsSign(), sprites / "sign_dive.png", 0.5, 0);
    return 0;
}
