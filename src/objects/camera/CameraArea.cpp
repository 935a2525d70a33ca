/*
 * TakeRig and ReturnRig form a pair: the first stores the parent to which the second hands the rig
 * back, so they must run in that order.
 */
#include "objects/camera/CameraArea.h"

#include "platform/Register.h"

namespace nb {

NB_REGISTER(CameraArea, Component) {
    t.Field("cameraParent", &CameraArea::cameraParent);
    t.Field("ogParent", &CameraArea::ogParent);
}

void CameraArea::TakeRig() {
    ogParent = cameraParent->parentObject();
    rig().SetParent(&transform());
}

void CameraArea::ReturnRig(Vec3& held) {
    rig().SetParent(ogParent ? &ogParent->transform() : nullptr);
    held.x = held.y = 0;
    rig().SetLocalPosition(held);
    rig().SetAsFirstSibling();
}

}  // namespace nb
