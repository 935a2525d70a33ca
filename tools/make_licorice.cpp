// The look of Licorice Ledges, made from the candy-hills art by swapping colours:
//   levels/licorice_ledges_tiles.png + levels/licorice_ledges.tsx   the Sugar Hills tileset as
//       black licorice with a red licorice crust (same tile ids, names and collision shapes)
//   sprites/bg_dusk_sky.png, bg_dusk_clouds.png, bg_dusk_hills.png, bg_dusk_wheels.png
//       the four parallax layers (from bg_sky_dark, bg_sky_light, bg_bushes_back, bg_bushes_far)
// It reads what make_tiles and make_backgrounds wrote into the same assets folder, so it runs
// after them; every colour it writes is one of the palette's.
#include "lib/recolour.h"

using namespace art;

namespace {

// Candy-floss grass becomes a red licorice crust, biscuit soil black licorice with a grape
// sheen. Mint tufts, ink, spikes, candy canes and clouds keep their colours, so the switch
// blocks' two colours and the hazards still read on the dark rock.
const ColourSwaps& tileSwaps() {
    using namespace pal;
    static const ColourSwaps swaps = {
        {rgb(pinkPale), redLight}, {rgb(pinkLight), red},   {rgb(pink), red},
        {rgb(pinkDark), redDark},  {rgb(cream), grapeDeep}, {rgb(biscuitLight), inkSoft},
        {rgb(biscuit), ink},       {rgb(biscuitDark), ink}, {rgb(biscuitDeep), ink},
        {rgb(cocoa), ink},         {rgb(cocoaDark), ink},
    };
    return swaps;
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv);
    auto levels = dir / "levels", sprites = dir / "sprites";
    recolourTileset(levels, "licorice_ledges", tileSwaps());

    // A dusk: grape overhead, glowing down through cherry to a lemon band at the horizon, the
    // sugar stars lit lemon; dusky cloud banks, licorice hills and nearer licorice wheels.
    using namespace pal;
    recolourLayers(
        sprites,
        {
            {"bg_sky_dark.png",
             "bg_dusk_sky.png",
             {grapeDeep, grapeDeep, grapeDark, grapeDark, pinkDeep, pinkDeep, pinkDark, lemonDeep,
              lemonDark, lemonLight}},
            {"bg_sky_light.png", "bg_dusk_clouds.png", {grapeDark, pinkDeep, pinkDark}},
            {"bg_bushes_back.png", "bg_dusk_hills.png", {ink, inkSoft, inkSoft, grapeDeep}},
            {"bg_bushes_far.png",
             "bg_dusk_wheels.png",
             {ink, ink, cocoaDark, cocoaDark, inkSoft, inkSoft, redDark, red}},
        });
    return 0;
}
