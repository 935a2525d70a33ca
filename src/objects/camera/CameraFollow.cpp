/*
 * Each late update offsets the camera by its parent's rounding remainder: a parent at x 1.02 gives
 * a local x of -0.02.
 */
#include "objects/camera/CameraFollow.h"

#include "common/GridSnap.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(CameraFollow, Component) { t.Field("parent", &CameraFollow::parent); }

void CameraFollow::LateUpdate() {
    const Vec3 p = parent->transform().position();
    transform().SetLocalPosition({SnapToPixelGrid(p.x) - p.x, SnapToPixelGrid(p.y) - p.y, -10});
}

}  // namespace nb
