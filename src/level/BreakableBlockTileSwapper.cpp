/*
 * Finds the map cell this object stands in, then walks a small table of neighbour offsets to
 * replace tiles, and finally changes one sprite.
 */
#include "level/BreakableBlockTileSwapper.h"

#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/Tilemap.h"

namespace nb {

NB_REGISTER(BreakableBlockTileSwapper, Component) {
    using B = BreakableBlockTileSwapper;
    t.Field("tilemapGroundCover", &B::tilemapGroundCover);
    t.Field("left", &B::left);
    t.Field("leftCorner", &B::leftCorner);
    t.Field("right", &B::right);
    t.Field("rightCorner", &B::rightCorner);
    t.Field("brokenBlockUnder", &B::brokenBlockUnder);
    t.Field("brokenTopSprite", &B::brokenTopSprite);
}

void BreakableBlockTileSwapper::OnTriggerEnter2D(Collider2D*) {
    int cx, cy;
    tilemapGroundCover->WorldToCell(transform().position().xy(), cx, cy);
    // Offsets count from the block's own cell, with y pointing up: for a block at (4, 7) the left
    // edge goes to (3, 7) and its corner to (3, 6).
    const struct {
        int dx, dy, tile;
    } swaps[] = {{-1, 0, left}, {1, 0, right}, {-1, -1, leftCorner}, {1, -1, rightCorner}};
    for (const auto& s : swaps)
        if (tilemapGroundCover->HasTile(cx + s.dx, cy + s.dy))
            tilemapGroundCover->SetTile(cx + s.dx, cy + s.dy, static_cast<uint32_t>(s.tile));
    brokenBlockUnder->sprite = brokenTopSprite;
}

}  // namespace nb
