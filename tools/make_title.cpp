// Draws the title screen's art:
//   sprites/title_logo.png     208 x 64, pivot centre: "NIBBET" in big candy letters with a
//                              happy tooth over the first letter and sugar sparkles
//   sprites/title_play.png     96 x 36, pivot centre: the PLAY button
//   sprites/title_sound.png    4 cells of 28 x 28, pivot centre: 0 music on, 1 music off,
//                              2 effects on, 3 effects off (the off pictures are greyed and
//                              crossed out)
//   sprites/title_sky.png      16 x 16 of the sky's top colour, tiled above the parallax sky
//                              where the demo's jumps lift the camera
#include <cmath>

#include "lib/glyphs.h"
#include "lib/lettering.h"
#include "lib/sheet.h"

using namespace art;

namespace {

// A four-pointed sugar sparkle centred on (cx, cy), arms `r` long.
void sparkle(Image& img, int cx, int cy, int r, Rgba core, Rgba arm) {
    for (int d = 1; d <= r; ++d)
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            img.set(cx + dx * d, cy + dy * d, d == r ? arm : core);
    img.set(cx, cy, pal::white);
}

// A smiling tooth, 18 x 20, its crown's top left at (ox, oy): white enamel lit from the top
// left, two roots, closed happy eyes and rosy cheeks, ringed in ink.
void happyTooth(Image& img, int ox, int oy) {
    Image part(18, 21);
    Mask m(18, 21);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 18; ++x) {
            double dx = (x + 0.5 - 9) / 8.5, dy = (y + 0.5 - 7) / 7;
            if (std::pow(std::abs(dx), 2.4) + std::pow(std::abs(dy), 3.0) <= 1) m.put(x, y);
        }
    m.line(4.5, 11, 4, 19.5, 2.4).line(13.5, 11, 14, 19.5, 2.4);
    drawPart(part, m, pal::enamelRamp);
    for (int side : {-1, 1}) {
        int ex = 9 + side * 4 - (side < 0 ? 1 : 0);
        part.set(ex - 1, 6, pal::ink);
        part.set(ex, 5, pal::ink);
        part.set(ex + 1, 6, pal::ink);
        part.fill(ex - 1, 8, 2, 1, pal::pinkLight);
    }
    part.fill(7, 9, 4, 1, pal::ink);
    part.set(6, 8, pal::ink);
    part.set(11, 8, pal::ink);
    part.fill(8, 10, 2, 1, pal::red);
    img.blit(part, ox, oy);
}

Image logo() {
    constexpr int w = 208, h = 64, scale = 5, gap = 3;
    constexpr std::string_view name = "NIBBET";
    int width = -gap;
    for (char c : name) width += int(glyph(c).rows[0].size()) * scale + gap;
    const int x0 = (w - width) / 2, y0 = 22;
    Image img = candyLettering(bigText(name, w, h, x0, y0, scale, gap), pal::hotPinkRamp);
    happyTooth(img, x0 - 4, 1);
    sparkle(img, x0 + width - 2, y0 - 4, 4, pal::lemonLight, pal::lemon);
    sparkle(img, x0 + width / 2 + 8, y0 - 9, 3, pal::lemonLight, pal::lemonDark);
    sparkle(img, x0 - 8, y0 + 30, 3, pal::mintLight, pal::mint);
    return img;
}

// A play triangle, 9 x 11, from (ox, oy).
Mask playIcon(int w, int h, int ox, int oy) {
    Mask m(w, h);
    m.polygon({{ox + 0.0, oy + 0.0}, {ox + 9.5, oy + 5.5}, {ox + 0.0, oy + 11.0}});
    return m;
}

Image playButton() {
    constexpr int w = 96, h = 36, top = 0, faceH = h - 3 - top;
    Image img(w, h);
    candyButton(img, pal::mintRamp, false);
    constexpr std::string_view label = "PLAY";
    const int textW = textWidth(label) * 2 + 1, iconW = 9;
    const int x0 = (w - (iconW + 6 + textW)) / 2, cy = top + 1 + (faceH - 2) / 2;
    Image ink(w, h);
    setText(label, x0 + iconW + 6, cy - 7, 2,
            [&](int x, int y) { ink.set(x, y, y < cy + 3 ? pal::white : pal::enamel); });
    playIcon(w, h, x0, cy - 6).paint(ink, pal::white);
    ink.outline(pal::ink);
    img.blit(ink, 0, 0);
    return img;
}

// An eighth-note pair, 12 x 13 from (ox, oy).
Mask noteIcon(int w, int h, int ox, int oy) {
    Mask m(w, h);
    m.ellipse(ox + 2.5, oy + 11, 2.5, 2).ellipse(ox + 9.5, oy + 9.5, 2.5, 2);
    m.rect(ox + 4, oy + 1, 1, 10).rect(ox + 11, oy, 1, 10);
    m.polygon(
        {{ox + 4.0, oy + 1.0}, {ox + 12.0, oy - 0.5}, {ox + 12.0, oy + 2.5}, {ox + 4.0, oy + 4.0}});
    return m;
}

// A loudspeaker with two sound waves, 13 x 12 from (ox, oy).
Mask speakerIcon(int w, int h, int ox, int oy) {
    Mask m(w, h);
    m.rect(ox, oy + 4, 3, 5);
    m.polygon(
        {{ox + 2.0, oy + 4.0}, {ox + 7.0, oy + 0.0}, {ox + 7.0, oy + 13.0}, {ox + 2.0, oy + 9.0}});
    for (int y = 3; y <= 9; ++y) m.put(ox + 9, oy + y);
    for (int y = 1; y <= 11; ++y) m.put(ox + 12, oy + y);
    m.put(ox + 11, oy + 0);
    m.put(ox + 11, oy + 12);
    m.put(ox + 8, oy + 2);
    m.put(ox + 8, oy + 10);
    return m;
}

Image soundSwitch(bool music, bool on) {
    constexpr int w = 28, h = 28, faceH = h - 3;
    Image img(w, h);
    candyButton(img, on ? pal::lemonRamp : pal::enamelRamp, false);
    const int cy = 1 + (faceH - 2) / 2;
    Image ink(w, h);
    Mask icon = music ? noteIcon(w, h, 8, cy - 7) : speakerIcon(w, h, 7, cy - 7);
    icon.paint(ink, on ? pal::white : pal::enamelShade);
    ink.outline(pal::ink);
    img.blit(ink, 0, 0);
    if (!on) {
        // A cherry slash from top right to bottom left, ringed in ink.
        Mask slash(w, h);
        slash.line(21, 5, 6, faceH - 5, 1.6);
        Image cross(w, h);
        slash.paint(cross, pal::red);
        cross.outline(pal::ink);
        img.blit(cross, 0, 0);
    }
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv) / "sprites";
    logo().savePng(dir / "title_logo.png");
    playButton().savePng(dir / "title_play.png");
    Image sky(16, 16);
    sky.fill(0, 0, 16, 16, pal::sky[0]);
    sky.savePng(dir / "title_sky.png");
    Sheet sound(28, 28, 4);
    sound.add(soundSwitch(true, true));
    sound.add(soundSwitch(true, false));
    sound.add(soundSwitch(false, true));
    sound.add(soundSwitch(false, false));
    sound.save(dir / "title_sound.png", 0.5, 0.5);
    return 0;
}
