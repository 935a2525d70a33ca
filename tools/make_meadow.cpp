// The look of Molar Meadow, the tutorial, made from the candy-hills art by swapping colours:
//   levels/molar_meadow_tiles.png + levels/molar_meadow.tsx   the Sugar Hills tileset in green
//       grass and brown earth (same tile ids, names and collision shapes)
//   sprites/bg_meadow_sky.png, bg_meadow_clouds.png, bg_meadow_hills.png, bg_meadow_bushes.png
//       the four parallax layers (from bg_sky_dark, bg_sky_light, bg_bushes_back, bg_bushes_far)
// It reads what make_tiles and make_backgrounds wrote into the same assets folder, so it runs
// after them; every colour it writes is one of the palette's.
#include "lib/recolour.h"

using namespace art;

namespace {

// Candy-floss grass becomes meadow grass, biscuit soil a warm earth, the green tufts lemon
// buttercups. Ink, spikes, candy canes and clouds keep their colours.
const ColourSwaps& tileSwaps() {
    using namespace pal;
    static const ColourSwaps swaps = {
        {rgb(pinkPale), mintLight},    {rgb(pinkLight), mintLight},  {rgb(pink), mint},
        {rgb(pinkDark), mintDark},     {rgb(pinkDeep), mintDeep},    {rgb(cream), biscuitLight},
        {rgb(biscuitLight), biscuit},  {rgb(biscuit), biscuitDark},  {rgb(biscuitDark), cocoa},
        {rgb(biscuitDeep), cocoaDark}, {rgb(mintLight), lemonLight}, {rgb(mint), lemon},
        {rgb(mintDark), lemonDark},    {rgb(mintDeep), lemonDeep},
    };
    return swaps;
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv);
    auto levels = dir / "levels", sprites = dir / "sprites";
    recolourTileset(levels, "molar_meadow", tileSwaps());

    using namespace pal;
    recolourLayers(
        sprites,
        {
            {"bg_sky_dark.png",
             "bg_meadow_sky.png",
             {blue, blue, blue, crystalShade, crystalShade, blueLight, blueLight, blueLight,
              crystal, crystal}},
            {"bg_sky_light.png", "bg_meadow_clouds.png", {crystalShade, crystal, white}},
            {"bg_bushes_back.png", "bg_meadow_hills.png", {mintDark, mint, mint, mintLight}},
            {"bg_bushes_far.png",
             "bg_meadow_bushes.png",
             {bushDeep, bushDeep, bushDark, bushDark, bush, bush, bush, bushLight}},
        });
    return 0;
}
