// The look of Fizzy Lake, made from the candy-hills art by swapping colours, plus its water:
//   levels/fizzy_lake_tiles.png + levels/fizzy_lake.tsx   the Sugar Hills tileset in lime fizz
//       and blueberry rock (same tile ids, names and collision shapes), and two more tiles right
//       after them (44 the water's surface, 45 deep water; see-through, no collision)
//   sprites/bg_lake_sky.png, bg_lake_clouds.png, bg_lake_hills.png, bg_lake_reeds.png
//       the four parallax layers (from bg_sky_dark, bg_sky_light, bg_bushes_back, bg_bushes_far)
// It reads what make_tiles and make_backgrounds wrote into the same assets folder, so it runs
// after them; every colour it writes is one of the palette's.
#include "lib/recolour.h"

using namespace art;

namespace {

constexpr int kTile = 16;

// Candy-floss grass becomes lime fizz, biscuit soil blueberry rock, the green tufts lemon
// reeds. Ink, spikes, candy canes and clouds keep their colours.
const ColourSwaps& tileSwaps() {
    using namespace pal;
    static const ColourSwaps swaps = {
        {rgb(pinkPale), mintLight},    {rgb(pinkLight), mintLight},  {rgb(pink), mint},
        {rgb(pinkDark), mintDark},     {rgb(pinkDeep), mintDeep},    {rgb(cream), blueLight},
        {rgb(biscuitLight), blueLight}, {rgb(biscuit), blue},        {rgb(biscuitDark), blueDark},
        {rgb(biscuitDeep), blueDeep},  {rgb(cocoa), grapeDeep},      {rgb(cocoaDark), ink},
        {rgb(mintLight), lemonLight},  {rgb(mint), lemon},           {rgb(mintDark), lemonDark},
        {rgb(mintDeep), lemonDeep},
    };
    return swaps;
}

// Soda water: see-through blueberry with rising bubbles; the surface tile has a foam line
// that rolls over a 16 px period, so a row of them is seamless.
void drawWater(Image& img, int ox, int oy, bool surface) {
    const Rgba body = pal::blueDark.withAlpha(170), deep = pal::blueDeep.withAlpha(190);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) img.set(ox + x, oy + y, surface && y < 8 ? body : deep);
    if (surface) {
        for (int x = 0; x < kTile; ++x) {
            const int crest = (x % 8 < 4) ? 0 : 1;
            img.set(ox + x, oy + crest, pal::crystal.withAlpha(230));
            img.set(ox + x, oy + crest + 1, pal::blueLight.withAlpha(200));
            img.set(ox + x, oy + crest + 2, pal::blue.withAlpha(180));
        }
    }
    // Bubbles: a ring of light with a bright dot, at fixed spots per tile.
    const std::pair<int, int> bubbles[] = {{3, 6}, {11, 10}, {7, 13}};
    for (auto [bx, by] : bubbles) {
        if (surface && by < 5) continue;
        img.set(ox + bx, oy + by, pal::crystal.withAlpha(220));
        img.set(ox + bx + 1, oy + by, pal::blueLight.withAlpha(160));
        img.set(ox + bx, oy + by + 1, pal::blueLight.withAlpha(160));
    }
    img.set(ox + 13, oy + 4, pal::white.withAlpha(200));
}

// The candy-hills tiles recoloured, with the two water tiles in the cells after the last of
// its `count` tiles (a row is added below when the last row is full).
Image lakeTiles(const Image& hills, int count) {
    const int columns = hills.w / kTile;
    const int rows = (count + 2 + columns - 1) / columns;
    Image img(hills.w, std::max(hills.h, rows * kTile));
    img.blit(swapColours(hills, tileSwaps()), 0, 0);
    for (int i = 0; i < 2; ++i)
        drawWater(img, (count + i) % columns * kTile, (count + i) / columns * kTile, i == 0);
    return img;
}

void addWaterTiles(pugi::xml_document& doc, int imageHeight) {
    auto set = doc.child("tileset");
    const int count = set.attribute("tilecount").as_int();
    set.attribute("tilecount") = count + 2;
    set.child("image").attribute("height") = imageHeight;
    const char* names[] = {"water surface", "deep water"};
    for (int i = 0; i < 2; ++i) {
        auto tile = set.append_child("tile");
        tile.append_attribute("id") = count + i;
        auto prop = tile.append_child("properties").append_child("property");
        prop.append_attribute("name") = "name";
        prop.append_attribute("value") = names[i];
    }
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv);
    auto levels = dir / "levels", sprites = dir / "sprites";
    auto tileset = renamedTileset(levels / "sugar_hills.tsx", "fizzy_lake", "fizzy_lake_tiles.png");
    const Image tiles = lakeTiles(loadPng(levels / "sugar_hills_tiles.png"),
                                  tileset.child("tileset").attribute("tilecount").as_int());
    tiles.savePng(levels / "fizzy_lake_tiles.png");
    addWaterTiles(tileset, tiles.h);
    saveXml(tileset, levels / "fizzy_lake.tsx");

    using namespace pal;
    recolourLayers(sprites, {
        {"bg_sky_dark.png",
         "bg_lake_sky.png",
         {blueDark, blueDark, blue, blue, blue, blueLight, blueLight, blueLight, crystal, crystal}},
        {"bg_sky_light.png", "bg_lake_clouds.png", {crystalShade, crystal, white}},
        {"bg_bushes_back.png", "bg_lake_hills.png", {grapeDark, grape, grape, grapeLight}},
        {"bg_bushes_far.png",
         "bg_lake_reeds.png",
         {mintDeep, mintDeep, mintDark, mintDark, mint, mint, mint, mintLight}},
    });
    return 0;
}
