#pragma once
// Clears the ground-cover tiles of a broken block's area when anything enters its trigger:
// the cells from (startingX, startingY) past the cell it stands in, finsihX wide and finishY
// high. With isDebug, the empty cells of that area get DebugTile, to show where it reaches.
#include <cstdint>

#include "platform/Reflect.h"

namespace nb {

class Collider2D;
class Tilemap;

class BreakableBlockBottomTile : public Component {
    NB_COMPONENT(BreakableBlockBottomTile)
public:
    Ref<Tilemap> tilemapGroundCover;
    /// A tile id (a map gid) shown in empty cells while isDebug.
    int DebugTile = 0;
    int32_t startingX = 0, startingY = 0;
    int32_t finsihX = 0, finishY = 0;
    bool isDebug = false;

    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace nb
