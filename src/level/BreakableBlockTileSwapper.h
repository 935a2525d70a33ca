#pragma once
// Gives the ground cover around a broken block its edges when anything enters its trigger:
// the tiles beside the block's cell become the `left` and `right` edges, those below-beside
// it the corners (only where a tile is), and the sprite under the block shows its broken top.
#include "platform/Reflect.h"

namespace nb {

class Collider2D;
class Sprite;
class SpriteRenderer;
class Tilemap;

class BreakableBlockTileSwapper : public Component {
    NB_COMPONENT(BreakableBlockTileSwapper)
public:
    Ref<Tilemap> tilemapGroundCover;
    /// Tile ids (map gids).
    int left = 0, leftCorner = 0, right = 0, rightCorner = 0;
    Ref<SpriteRenderer> brokenBlockUnder;
    Sprite* brokenTopSprite = nullptr;

    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace nb
