#pragma once
// The two-digit star total on the map.
#include <vector>

#include "platform/Reflect.h"

namespace nb {

class Image;
class Sprite;

class WorldMapStarCount : public Component {
    NB_COMPONENT(WorldMapStarCount)
public:
    // Tuning (set in prefabs)
    /// The digits 0-9.
    std::vector<Sprite*> numberSprites;

    // Parts (set in prefabs)
    Ref<Image> tensImage;
    Ref<Image> unitsImage;

    /// Shows `starCount`; the display holds two digits, so a total above 99 shows 99 (logged
    /// once).
    void UpdateStarCount(int starCount);
};

}  // namespace nb
