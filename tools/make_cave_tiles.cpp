// The darker cave look of the cola levels, made from the candy-hills art by swapping colours:
//   levels/cola_caverns_tiles.png + levels/cola_caverns.tsx   the Sugar Hills tileset in cola
//       brown and caramel, with the same tile ids, names and collision shapes
//   sprites/bg_cave_deep.png, bg_cave_mist.png, bg_cave_rocks_back.png, bg_cave_rocks_far.png
//       the four parallax layers (from bg_sky_dark, bg_sky_light, bg_bushes_back, bg_bushes_far)
// It reads what make_tiles and make_backgrounds wrote into the same assets folder, so it runs
// after them; every colour it writes is one of the palette's.
#include "lib/recolour.h"

using namespace art;

namespace {

// Tiles: candy-floss grass becomes a caramel crust, biscuit soil cola-brown rock, green tufts
// caramel straws and cloud-white foam cream. Ink, sugar-crystal spikes, candy canes and the
// lemon and cherry details keep their colours, so hazards and props still read in the dark.
const ColourSwaps& tileSwaps() {
    using namespace pal;
    static const ColourSwaps swaps = {
        {rgb(pinkPale), lemonDark},
        {rgb(pinkLight), lemonDark},
        {rgb(pink), lemonDeep},
        {rgb(pinkDark), cocoa},
        {rgb(pinkDeep), cocoaDark},
        {rgb(cream), biscuitDark},
        {rgb(biscuitLight), biscuitDark},
        {rgb(biscuit), biscuitDeep},
        {rgb(biscuitDark), cocoa},
        {rgb(biscuitDeep), cocoaDark},
        {rgb(cocoa), ink},
        {rgb(cocoaDark), ink},
        {rgb(mintLight), lemonDark},
        {rgb(mint), lemonDeep},
        {rgb(mintDark), biscuitDeep},
        {rgb(mintDeep), cocoa},
        {rgb(cloud), cream},
        {rgb(cloudPink), biscuitLight},
        {rgb(cloudShade), biscuit},
        {rgb(cloudDeep), biscuitDark},
        {rgb(enamel), cream},
        {rgb(enamelShade), biscuitLight},
        {rgb(enamelDeep), biscuit},
    };
    return swaps;
}

}  // namespace

int main(int argc, char** argv) {
    auto dir = outputDir(argc, argv);
    auto levels = dir / "levels", sprites = dir / "sprites";
    recolourTileset(levels, "cola_caverns", tileSwaps());

    using namespace pal;
    recolourLayers(sprites, {
        {"bg_sky_dark.png",
         "bg_cave_deep.png",
         {ink, ink, ink, ink, ink, cocoaDark, cocoaDark, cocoaDark, cocoaDark, inkSoft}},
        {"bg_sky_light.png", "bg_cave_mist.png", {cocoaDark, cocoaDark, inkSoft}},
        {"bg_bushes_back.png", "bg_cave_rocks_back.png", {cocoaDark, inkSoft, inkSoft, cocoa}},
        {"bg_bushes_far.png",
         "bg_cave_rocks_far.png",
         {cocoaDark, cocoaDark, inkSoft, inkSoft, cocoa, cocoa, cocoa, biscuitDeep}},
    });
    return 0;
}
