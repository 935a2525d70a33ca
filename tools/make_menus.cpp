// Draws the in-game menus' art:
//   sprites/pause_button.png     16 x 16 round candy button with two bars (pivot centre)
//   sprites/menu_panel.png       112 x 124 enamel panel with a candy-pink rim, for the pause
//                                menu (pivot centre)
//   sprites/menu_bar.png         112 x 36 smaller panel of the same look, for short
//                                questions and notices (pivot centre)
//   sprites/notice_panel.png     136 x 26 the same, for the world map's notices (pivot centre)
//   sprites/menu_highlight.png   92 x 13 lemon frame around the chosen entry (pivot centre)
//   sprites/menu_highlight_small.png  40 x 11 the same for a short answer (pivot centre)
#include <algorithm>

#include "lib/image.h"
#include "lib/palette.h"
#include "lib/shape.h"

using namespace art;

namespace {

// A rectangle with corners cut by `r` pixels, filled with `c`.
void roundedBox(Image& img, int x, int y, int w, int h, int r, Rgba c) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int dx = std::max({r - i, i - (w - 1 - r), 0});
            int dy = std::max({r - j, j - (h - 1 - r), 0});
            if (dx * dx + dy * dy <= r * r) img.set(x + i, y + j, c);
        }
}

Image pauseButton() {
    Image img(16, 16);
    Mask m(16, 16);
    m.disc(8, 8, 6.6);
    m.paint(img, pal::pink);
    Mask shine(16, 16);
    shine.disc(7, 6.5, 5.2);
    shine.paint(img, pal::pinkLight);
    img.fill(5, 4, 2, 8, pal::white);
    img.fill(9, 4, 2, 8, pal::white);
    img.fill(5, 11, 2, 1, pal::enamelShade);
    img.fill(9, 11, 2, 1, pal::enamelShade);
    img.outline(pal::ink);
    return img;
}

// Enamel inside, a pink rim with a darker lower edge, an ink outline: it reads over any sky.
Image panel(int w, int h) {
    Image img(w, h);
    roundedBox(img, 1, 1, w - 2, h - 2, 5, pal::pinkDark);
    roundedBox(img, 1, 1, w - 2, h - 4, 5, pal::pink);
    roundedBox(img, 4, 4, w - 8, h - 9, 3, pal::enamel);
    img.fill(6, h - 8, w - 12, 1, pal::enamelShade);
    img.outline(pal::ink);
    return img;
}

Image highlight(int w, int h) {
    Image img(w, h);
    roundedBox(img, 0, 0, w, h, 3, pal::lemonDark);
    roundedBox(img, 1, 1, w - 2, h - 2, 2, clear);
    for (int i = 2; i < w - 2; ++i) img.set(i, 1, pal::lemon);
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv) / "sprites";
    auto save = [&](const Image& img, const char* name) {
        img.savePng(dir / name);
        writeSheetJson(dir / name, img.w, img.h, 0.5, 0.5);
    };
    save(pauseButton(), "pause_button.png");
    save(panel(112, 124), "menu_panel.png");
    save(panel(112, 36), "menu_bar.png");
    save(panel(136, 26), "notice_panel.png");
    save(highlight(92, 13), "menu_highlight.png");
    save(highlight(40, 11), "menu_highlight_small.png");
    return 0;
}
