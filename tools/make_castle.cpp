// The look of Candy Castle:
//   levels/candy_castle_tiles.png + levels/candy_castle.tsx   the Sugar Hills tileset as
//       lilac castle stone laid in bricks under whipped-cream icing, with cherry decorations
//       (same tile ids, names and collision shapes)
//   sprites/bg_castle_wall.png (+ .json)   128 x 128, pivot bottom left, seamless both ways:
//       the hall's inner wall of dusky plum bricks with an arched window on the night and a
//       mint banner. It is drawn over the whole level and scrolled against the camera, so it seems
//       to move at half the play field's speed
// It reads what make_tiles wrote into the same assets folder, so it runs after it; every
// colour it writes is one of the palette's.
#include "lib/recolour.h"
#include "lib/sheet.h"

using namespace art;

namespace {

constexpr int kTile = 16;
constexpr int kWall = 128;

// Candy-floss grass becomes whipped cream, biscuit soil lilac stone, green tufts cherries.
// Ink, sugar-crystal spikes and candy canes keep their colours.
const ColourSwaps& tileSwaps() {
    using namespace pal;
    static const ColourSwaps swaps = {
        {rgb(pinkPale), white},       {rgb(pinkLight), enamel},     {rgb(pink), enamelShade},
        {rgb(pinkDark), enamelDeep},  {rgb(pinkDeep), grapeDark},   {rgb(cream), grapeLight},
        {rgb(biscuitLight), grapeLight}, {rgb(biscuit), grape},     {rgb(biscuitDark), grapeDark},
        {rgb(biscuitDeep), grapeDeep}, {rgb(cocoa), grapeDeep},     {rgb(cocoaDark), ink},
        {rgb(mintLight), redLight},   {rgb(mint), red},             {rgb(mintDark), redDark},
        {rgb(mintDeep), pinkDeep},
    };
    return swaps;
}

// Stone is laid in 8 x 4 bricks: mortar lines wherever the stone's body shows. The pattern
// repeats every tile, so neighbouring tiles join.
void layBricks(Image& tiles) {
    const uint32_t body[] = {rgb(pal::grape), rgb(pal::grapeLight)};
    for (int y = 0; y < tiles.h; ++y)
        for (int x = 0; x < tiles.w; ++x) {
            const Rgba c = tiles.get(x, y);
            if (c.a == 0 || (rgb(c) != body[0] && rgb(c) != body[1])) continue;
            const int ly = y % kTile, lx = x % kTile;
            const bool joint = (lx + (ly / 4 % 2) * 4) % 8 == 0;
            if (ly % 4 == 3 || joint) tiles.set(x, y, pal::grapeDark.withAlpha(c.a));
        }
}

void window(Image& img, int x0, int y0, int w, int h) {
    Mask frame(kWall, kWall), glass(kWall, kWall);
    const double r = w / 2.0;
    frame.disc(x0 + r, y0 + r, r).rect(x0, int(y0 + r), w, int(h - r));
    glass.disc(x0 + r, y0 + r, r - 3).rect(x0 + 3, int(y0 + r), w - 6, int(h - r - 3));
    frame.paint(img, pal::grapeDeep);
    glass.paint(img, pal::blueDeep);
    for (int y = 0; y < kWall; ++y)
        for (int x = 0; x < kWall; ++x)
            if (glass(x, y) && y > y0 + h * 0.55) img.set(x, y, pal::blueDark);
    // A few stars and the mullion.
    for (auto [sx, sy] : {std::pair{x0 + 6, y0 + 10}, {x0 + w - 8, y0 + 16}, {x0 + 9, y0 + 24}})
        img.set(sx, sy, pal::crystal);
    img.fill(x0 + w / 2 - 1, int(y0 + 4), 2, h - 7, pal::grapeDeep);
    img.fill(x0 + 3, y0 + h * 55 / 100, w - 6, 2, pal::grapeDeep);
    img.fill(x0 - 2, y0 + h - 3, w + 4, 3, pal::pinkDeep);
}

void banner(Image& img, int x0, int y0, int w, int h) {
    img.fill(x0 - 2, y0, w + 4, 2, pal::lemonDeep);
    Mask cloth(kWall, kWall);
    cloth.rect(x0, y0 + 2, w, h - 6);
    cloth.polygon({{double(x0), double(y0 + h - 4)}, {double(x0 + w), double(y0 + h - 4)},
                   {double(x0 + w), double(y0 + h)}, {x0 + w / 2.0, double(y0 + h - 5)},
                   {double(x0), double(y0 + h)}});
    cloth.shade(img, pal::mintRamp);
    img.fill(x0 + 2, y0 + 4, w - 4, 1, pal::lemon);
    img.fill(x0 + 2, y0 + h - 9, w - 4, 1, pal::lemon);
    // A tooth emblem in the middle.
    Mask tooth(kWall, kWall);
    const double cx = x0 + w / 2.0, cy = y0 + h / 2.0 - 2;
    tooth.ellipse(cx, cy - 1, 4, 3).rect(int(cx - 4), int(cy - 1), 3, 5).rect(int(cx + 1), int(cy - 1), 3, 5);
    tooth.shade(img, pal::enamelRamp);
}

Image castleWall() {
    Image img(kWall, kWall);
    for (int y = 0; y < kWall; ++y)
        for (int x = 0; x < kWall; ++x) {
            const int row = y / 8, lx = (x + (row % 2) * 8) % 16, ly = y % 8;
            Rgba c = pal::inkSoft;
            if (ly == 7 || lx == 0) c = pal::cocoaDark;
            else if (ly == 0 || lx == 1) c = pal::pinkDeep;
            // Some bricks a shade darker, so the wall does not read as a grid.
            else if ((row * 7 + (x + (row % 2) * 8) / 16 * 3) % 5 == 0) c = pal::cocoaDark;
            img.set(x, y, c);
        }
    window(img, 72, 18, 28, 56);
    banner(img, 20, 10, 16, 52);
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv);
    auto levels = dir / "levels", sprites = dir / "sprites";
    Image tiles = swapColours(loadPng(levels / "sugar_hills_tiles.png"), tileSwaps());
    layBricks(tiles);
    tiles.savePng(levels / "candy_castle_tiles.png");
    saveXml(renamedTileset(levels / "sugar_hills.tsx", "candy_castle", "candy_castle_tiles.png"),
            levels / "candy_castle.tsx");
    saveWithPivot(castleWall(), sprites / "bg_castle_wall.png", 0, 0);
    return 0;
}
