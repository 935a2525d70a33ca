/*
 * Records the rig's parent at start and re-attaches the rig to it on request.
 */
#include "objects/camera/CameraMove.h"

#include "platform/Register.h"

namespace nb {

NB_REGISTER(CameraMove, Component) {
    t.Field("startingParent", &CameraMove::startingParent);
    t.Op("ResetParent", &CameraMove::ResetParent);
}

void CameraMove::Start() { startingParent = gameObject()->parentObject(); }

void CameraMove::ResetParent() {
    transform().SetParent(startingParent ? &startingParent->transform() : nullptr);
    transform().SetAsFirstSibling();
    // Comes after SetParent, because the zero is meant relative to the restored parent.
    transform().SetLocalPosition({0, 0, 0});
}

}  // namespace nb
