/*
 * Turns a star total into two digit sprites, using the digit as the index into numberSprites. A
 * total outside 0 to 99 is clamped first, which keeps both indexes within 0 to 9.
 */
#include "worldmap/WorldMapStarCount.h"

#include <algorithm>

#include "platform/LogOnce.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/UI.h"

namespace nb {

NB_REGISTER(WorldMapStarCount, Component) {
    t.Field("numberSprites", &WorldMapStarCount::numberSprites);
    t.Field("tensImage", &WorldMapStarCount::tensImage);
    t.Field("unitsImage", &WorldMapStarCount::unitsImage);
}

void WorldMapStarCount::UpdateStarCount(int starCount) {
    if (numberSprites.size() < 10) {
        LogOnce({"World map star count: ten digit sprites are needed"});
        return;
    }
    if (starCount > 99 || starCount < 0) {
        LogOnce({"World map star count: ", std::to_string(starCount), " does not fit two digits"});
        starCount = std::clamp(starCount, 0, 99);
    }
    // 47 shows sprites 4 and 7; 5 shows a leading zero, as 5 / 10 is 0.
    if (tensImage) tensImage->sprite = numberSprites[starCount / 10];
    if (unitsImage) unitsImage->sprite = numberSprites[starCount % 10];
}

}  // namespace nb
