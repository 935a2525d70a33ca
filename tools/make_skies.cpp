// The look of Saucer Skies, made from the candy-hills art by swapping colours, plus stars and
// far-off saucers:
//   levels/saucer_skies_tiles.png + levels/saucer_skies.tsx   the Sugar Hills tileset as
//       floating rock candy under a cloud crust (same tile ids, names and collision shapes)
//   sprites/bg_skies_night.png, bg_skies_clouds.png, bg_skies_far.png, bg_skies_near.png
//       the four parallax layers (from bg_sky_dark, bg_sky_light, bg_bushes_back,
//       bg_bushes_far): a starry dusk, a cloud bank with saucers cruising above it, far cloud
//       ridges and near cloud tops
// It reads what make_tiles and make_backgrounds wrote into the same assets folder, so it runs
// after them; every colour it writes is one of the palette's.
#include "lib/recolour.h"
#include "lib/shape.h"

using namespace art;

namespace {

// Candy-floss grass becomes a cloud crust, biscuit soil pale rock candy; ink, the mint tufts,
// spikes and candy canes keep their colours.
const ColourSwaps& tileSwaps() {
    using namespace pal;
    static const ColourSwaps swaps = {
        {rgb(pinkPale), white},       {rgb(pinkLight), cloud},      {rgb(pink), cloudPink},
        {rgb(pinkDark), cloudShade},  {rgb(pinkDeep), cloudDeep},   {rgb(cream), crystal},
        {rgb(biscuitLight), crystal}, {rgb(biscuit), crystalShade}, {rgb(biscuitDark), crystalDeep},
        {rgb(biscuitDeep), blueDark}, {rgb(cocoa), blueDeep},       {rgb(cocoaDark), ink},
    };
    return swaps;
}

// More stars than the candy-hills sky has, over its dark upper two thirds.
void addStars(Image& sky) {
    Rng rng(11);
    for (int i = 0; i < 40; ++i) {
        const int x = rng.range(0, sky.w - 1), y = rng.range(3, sky.h * 2 / 3);
        const bool big = i % 4 == 0;
        sky.set(x, y, big ? pal::white : pal::crystalShade);
        if (big)
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                sky.set((x + dx + sky.w) % sky.w, y + dy, pal::crystalDeep);
    }
}

// A far-off flying saucer, 13 x 6 px, centred at (cx, cy): a glass dome on a grape disc
// with a row of lemon lights. No ink, as everything in the backgrounds.
void drawSaucer(Image& img, int cx, int cy) {
    Mask dome(img.w, img.h, true), disc(img.w, img.h, true);
    dome.ellipse(cx + 0.5, cy - 1, 3, 2.5);
    disc.ellipse(cx + 0.5, cy + 1.5, 6.5, 1.8);
    dome.paint(img, pal::crystalShade);
    img.set(cx - 1, cy - 2, pal::crystal);
    disc.paint(img, pal::grapeLight);
    for (int x = cx - 4; x <= cx + 4; x += 2) img.set((x + img.w) % img.w, cy + 2, pal::lemon);
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv);
    auto sprites = dir / "sprites";
    recolourTileset(dir / "levels", "saucer_skies", tileSwaps());

    using namespace pal;
    Image night = swapByTone(loadPng(sprites / "bg_sky_dark.png"),
                             {grapeDeep, grapeDeep, grapeDark, grapeDark, blueDeep, blueDeep,
                              blueDark, blueDark, blue, blueLight});
    addStars(night);
    night.savePng(sprites / "bg_skies_night.png");

    Image clouds =
        swapByTone(loadPng(sprites / "bg_sky_light.png"), {crystalDeep, crystalShade, crystal});
    for (auto [x, y] : {std::pair{40, 10}, {150, 22}, {262, 14}}) drawSaucer(clouds, x, y);
    clouds.savePng(sprites / "bg_skies_clouds.png");

    recolourLayers(
        sprites,
        {
            {"bg_bushes_back.png", "bg_skies_far.png", {blueDeep, blueDark, blueDark, blue}},
            {"bg_bushes_far.png",
             "bg_skies_near.png",
             {cloudDeep, cloudDeep, cloudShade, cloudShade, cloudPink, cloudPink, cloud, white}},
        });
    return 0;
}
