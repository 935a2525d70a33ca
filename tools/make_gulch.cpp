// The look of Gumball Gulch, made from the candy-hills art by swapping colours:
//   levels/gumball_gulch_tiles.png + levels/gumball_gulch.tsx   the Sugar Hills tileset in
//       grape gumball rock under a cherry crust (same tile ids, names and collision shapes)
//   sprites/bg_gulch_sky.png, bg_gulch_dust.png, bg_gulch_mesas.png, bg_gulch_rocks.png
//       the four parallax layers (from bg_sky_dark, bg_sky_light, bg_bushes_back, bg_bushes_far):
//       a warm sunset sky, drifting dust, far grape mesas and near boulders in gumball colours
// It reads what make_tiles and make_backgrounds wrote into the same assets folder, so it runs
// after them; every colour it writes is one of the palette's.
#include "lib/recolour.h"

using namespace art;

namespace {

// Candy-floss grass becomes a cherry gum crust, biscuit soil grape gumball rock; ink, the
// mint tufts, spikes, candy canes and clouds keep their colours.
const ColourSwaps& tileSwaps() {
    using namespace pal;
    static const ColourSwaps swaps = {
        {rgb(pinkPale), redLight}, {rgb(pinkLight), redLight},    {rgb(pink), red},
        {rgb(pinkDark), redDark},  {rgb(cream), grapeLight},      {rgb(biscuitLight), grapeLight},
        {rgb(biscuit), grape},     {rgb(biscuitDark), grapeDark}, {rgb(biscuitDeep), grapeDeep},
        {rgb(cocoa), grapeDeep},   {rgb(cocoaDark), ink},
    };
    return swaps;
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv);
    auto sprites = dir / "sprites";
    recolourTileset(dir / "levels", "gumball_gulch", tileSwaps());

    using namespace pal;
    recolourLayers(
        sprites,
        {
            {"bg_sky_dark.png",
             "bg_gulch_sky.png",
             {pinkDark, pinkDark, pink, pink, pinkLight, pinkLight, redLight, lemon, lemonLight,
              lemonLight}},
            {"bg_sky_light.png", "bg_gulch_dust.png", {pinkLight, lemonLight, cream}},
            {"bg_bushes_back.png", "bg_gulch_mesas.png", {grapeDeep, grapeDark, grapeDark, grape}},
            {"bg_bushes_far.png",
             "bg_gulch_rocks.png",
             {pinkDeep, pinkDeep, pinkDeep, redDark, redDark, redDark, red, red}},
        });
    return 0;
}
