// Draws the death picture and the game-over screen:
//   sprites/death_picture.png      432 x 180 soft white sheet faded in over the level when
//                                  the hero dies, with a faint sugar pattern, a vignette and
//                                  a small sad tooth in the middle
//   sprites/gameover_bg.png        432 x 180 dark lilac candy backdrop (no ink, like the skies)
// Both are as wide as the widest view (2.4 : 1); their middle 320 columns are the 16:9 view.
//   sprites/gameover_title.png     "GAME OVER" in big candy letters, 160 x 32, pivot centre
//   sprites/button_retry.png       2 cells of 64 x 24: normal, pressed (pivot centre)
//   sprites/button_map.png         2 cells of 64 x 24: normal, pressed (pivot centre)
#include <cmath>

#include "lib/glyphs.h"
#include "lib/keys.h"
#include "lib/lettering.h"
#include "lib/sheet.h"

using namespace art;

namespace {

constexpr int kW = 320, kH = 180;
constexpr int kWideW = 432, kSide = (kWideW - kW) / 2;

double smooth(double e0, double e1, double v) {
    double t = std::clamp((v - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// A sad tooth, drawn in soft tones without ink, its crown's top centre at (cx, top).
void sadTooth(Image& img, int cx, int top, Rgba body, Rgba detail) {
    Mask m(img.w, img.h);
    constexpr double a = 11, b = 9.5;  // crown half width and half height
    double cy = top + b;
    for (int y = top; y < top + 20; ++y)
        for (int x = cx - 12; x < cx + 12; ++x) {
            double dx = (x + 0.5 - cx) / a, dy = (y + 0.5 - cy) / b;
            if (std::pow(std::abs(dx), 2.4) + std::pow(std::abs(dy), 3.0) <= 1) m.put(x, y);
        }
    m.disc(cx, top - 0.6, 2.2, false);
    m.line(cx - 5.5, cy + 5, cx - 6, top + 24, 3.2).line(cx + 5.5, cy + 5, cx + 6, top + 24, 3.2);
    m.paint(img, body);
    // Eyes shut in two arches, a frown and one tear.
    int e = top + 8;
    for (int side : {-1, 1}) {
        int ex = cx + side * 5;
        img.fill(ex - 1, e, 3, 1, detail);
        img.set(ex - 2, e + 1, detail);
        img.set(ex + 2, e + 1, detail);
    }
    img.fill(cx - 2, e + 5, 4, 1, detail);
    img.set(cx - 3, e + 6, detail);
    img.set(cx + 2, e + 6, detail);
    img.fill(cx - 7, e + 2, 1, 2, pal::blueLight);
    img.fill(cx - 7, e + 4, 1, 1, pal::blue);
}

// Drawn in the 16:9 view's columns x (negative and past kW on the wider sides).
Image deathPicture() {
    Image img(kWideW, kH);
    for (int y = 0; y < kH; ++y)
        for (int px = 0; px < kWideW; ++px) {
            const int x = px - kSide;
            double dx = (x + 0.5 - kW / 2.0) / (kW / 2.0), dy = (y + 0.5 - kH / 2.0) / (kH / 2.0);
            double d = std::sqrt(dx * dx * 0.8 + dy * dy);
            Rgba c = dither(pal::white, pal::enamel, smooth(0.5, 1.25, d), x, y);
            if (d > 1.25) c = dither(pal::enamel, pal::cloudPink, smooth(1.25, 1.6, d) * 0.6, x, y);
            // Faint sugar diamonds on a diagonal lattice.
            int u = (px + 8 * ((y / 16) % 2)) % 16, v = y % 16;
            if (std::abs(u - 8) + std::abs(v - 8) <= 1) c = d > 0.8 ? pal::cloudPink : pal::enamel;
            img.set(px, y, c);
        }
    sadTooth(img, kWideW / 2, kH / 2 - 16, pal::enamelShade, pal::enamelDeep);
    return img;
}

Image gameOverBackground() {
    Image img(kWideW, kH);
    // Night bands from purple-brown at the top to a lilac glow at the horizon; only the last
    // rows of each band dither into the next, as in the level skies.
    const Rgba bands[] = {pal::grapeDeep, pal::grapeDeep, pal::grapeDark, pal::grape};
    const int bandTop[] = {0, 46, 96, 150, kH};
    for (int y = 0; y < kH; ++y) {
        int b = 0;
        while (y >= bandTop[b + 1]) ++b;
        double into = double(y - bandTop[b]) / (bandTop[b + 1] - bandTop[b]);
        double t = std::max(0.0, (into - 0.6) / 0.4) * 0.55;
        for (int x = 0; x < kWideW; ++x)
            img.set(x, y, b < 3 ? dither(bands[b], bands[b + 1], t, x, y) : bands[3]);
    }
    // A faint sugar moon, one tone lighter than the sky around it.
    Rng rng(31);
    Mask moon(kWideW, kH);
    moon.disc(kSide + 266, 40, 18).disc(kSide + 273, 34, 15, false);
    moon.paint(img, pal::grapeDark);
    // Rolling candy hills with lollipop trees along the bottom, lit on their rims.
    Mask hills(kWideW, kH);
    for (int px = 0; px < kWideW; ++px) {
        const int x = px - kSide;
        double top = 150 + 7 * std::sin(x * 0.021 + 1) + 4 * std::sin(x * 0.057);
        hills.rect(px, int(top), 1, kH);
    }
    for (int i = -1; i < 9; ++i) {
        double x = kSide + 22 + i * 46 + rng.unit() * 12, top = 124 + rng.unit() * 16;
        hills.rect(int(x), int(top), 2, kH).disc(x + 1, top, 6 + rng.unit() * 3);
    }
    auto rim = [&](int x, int y) { return !hills(x, y - 1) || (x > 0 && !hills(x - 1, y)); };
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kWideW; ++x)
            if (hills(x, y)) img.set(x, y, rim(x, y) ? pal::grape : pal::grapeDeep);
    // Sugar stars, a few of them four-pointed.
    for (int i = 0; i < 36; ++i) {
        int x = rng.range(0, kWideW - 1), y = rng.range(3, 120);
        bool big = i % 4 == 0;
        img.set(x, y, big ? pal::grapeLight : pal::grape);
        if (big)
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                img.set(x + dx, y + dy, pal::grape);
    }
    return img;
}

Image gameOverTitle() {
    constexpr int w = 160, h = 32, scale = 3, gap = 4;
    int width = 0;
    for (char c : std::string_view("GAME OVER"))
        width += int(glyph(c).rows[0].size()) * scale + gap;
    width -= gap;
    return candyLettering(bigText("GAME OVER", w, h, (w - width) / 2, 3, scale, gap),
                          pal::hotPinkRamp);
}

// --- Buttons ---

constexpr int kBtnW = 64, kBtnH = 24;

// A round arrow turning clockwise: try again. 12 x 12 from (ox, oy).
Mask retryIcon(int ox, int oy) {
    Mask m(kBtnW, kBtnH);
    m.disc(ox + 6, oy + 7, 5.5).disc(ox + 6, oy + 7, 3.2, false);
    m.rect(ox + 6, oy, 8, 7, false);
    m.polygon({{ox + 6.0, oy - 0.6}, {ox + 6.0, oy + 6.0}, {ox + 10.2, oy + 2.7}});
    return m;
}

// A map folded in three, with a dotted path to a red cross. 13 x 10 from (ox, oy).
void mapIcon(Image& img, int ox, int oy) {
    Image icon = fromRows(
        {"IIIII...IIIII", "IwwwIIIIIRwRI", "IwwwIcckIwRwI", "IwwwIcckIRwRI", "IwwRIcckIwwwI",
         "IwwwIcRkIwRwI", "IwRwIcckIwwwI", "IRwwIckRIwwwI", "IIIIIcckIIIII", "....IIIII...."},
        paletteKeys());
    img.blit(icon, ox, oy);
}

Image button(const Ramp& ramp, std::string_view label, bool pressed, int icon) {
    Image img(kBtnW, kBtnH);
    int top = pressed ? 2 : 0;
    int faceH = kBtnH - 3 - top;
    candyButton(img, ramp, pressed);
    int textW = textWidth(label), iconW = icon == 0 ? 12 : 13;
    int x0 = (kBtnW - (iconW + 4 + textW)) / 2, cy = top + 1 + (faceH - 2) / 2;
    Image ink(kBtnW, kBtnH);
    setText(label, x0 + iconW + 4, cy - 3, 1,
            [&](int x, int y) { ink.set(x, y, y < cy + 2 ? pal::white : pal::enamel); });
    if (icon == 0) retryIcon(x0, cy - 7).paint(ink, pal::white);
    ink.outline(pal::ink);
    img.blit(ink, 0, 0);
    if (icon == 1) mapIcon(img, x0, cy - 5);
    return img;
}

void buttonSheet(const std::filesystem::path& png, const Ramp& ramp, std::string_view label,
                 int icon) {
    Sheet s(kBtnW, kBtnH, 2);
    s.add(button(ramp, label, false, icon));
    s.add(button(ramp, label, true, icon));
    s.save(png, 0.5, 0.5);
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv) / "sprites";
    deathPicture().savePng(dir / "death_picture.png");
    gameOverBackground().savePng(dir / "gameover_bg.png");
    gameOverTitle().savePng(dir / "gameover_title.png");
    buttonSheet(dir / "button_retry.png", pal::hotPinkRamp, "RETRY", 0);
    buttonSheet(dir / "button_map.png", pal::mintRamp, "MAP", 1);
    return 0;
}
