/*
 * Works in tilemap cells rather than world units: this object's position picks the base cell, and
 * the configured offsets and sizes span the rectangle to wipe.
 */
#include "level/BreakableBlockBottomTile.h"

#include "platform/Register.h"
#include "platform/Tilemap.h"

namespace nb {

NB_REGISTER(BreakableBlockBottomTile, Component) {
    using B = BreakableBlockBottomTile;
    t.Field("tilemapGroundCover", &B::tilemapGroundCover);
    t.Field("DebugTile", &B::DebugTile);
    t.Field("startingX", &B::startingX);
    t.Field("startingY", &B::startingY);
    t.Field("finsihX", &B::finsihX);
    t.Field("finishY", &B::finishY);
    t.Field("isDebug", &B::isDebug);
}

void BreakableBlockBottomTile::OnTriggerEnter2D(Collider2D*) {
    int cx, cy;
    tilemapGroundCover->WorldToCell(transform().position().xy(), cx, cy);
    const int x0 = cx + startingX, y0 = cy + startingY;
    // Both upper ends are exclusive: with cx 10, startingX -1 and finsihX 3 the columns are 9, 10
    // and 11. A size of zero or less touches nothing.
    for (int x = x0; x < x0 + finsihX; ++x) {
        for (int y = y0; y < y0 + finishY; ++y) {
            if (tilemapGroundCover->HasTile(x, y))
                tilemapGroundCover->SetTile(x, y, 0);
            else if (isDebug)
                tilemapGroundCover->SetTile(x, y, static_cast<uint32_t>(DebugTile));
        }
    }
}

}  // namespace nb
