/*
 * Late in each frame the wall's texture offset is computed afresh from the target's world position
 * on both axes, so nothing accumulates: x 10 at speed 0.5 gives 5.
 */
#include "objects/camera/BackgroundCastleParalax.h"

#include "platform/Register.h"
#include "platform/Render.h"

namespace nb {

NB_REGISTER(BackgroundCastleParalax, Component) {
    t.Field("target", &BackgroundCastleParalax::target);
    t.Field("castleWalls", &BackgroundCastleParalax::castleWalls);
    t.Field("castleWallSpeed", &BackgroundCastleParalax::castleWallSpeed);
}

void BackgroundCastleParalax::LateUpdate() {
    const Vec3 t = target->transform().position();
    castleWalls->textureOffset = {t.x * castleWallSpeed, t.y * castleWallSpeed};
}

}  // namespace nb
