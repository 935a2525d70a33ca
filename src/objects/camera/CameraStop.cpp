/*
 * Entry records the rig's world position and Update writes it back each frame, so the rig stays
 * put even if its new parent moves; exit ends this.
 */
#include "objects/camera/CameraStop.h"

#include "platform/Register.h"

namespace nb {

NB_REGISTER(CameraStop, CameraArea) {
    t.Field("positon", &CameraStop::positon);
    t.Field("cameraStop", &CameraStop::cameraStop);
}

void CameraStop::OnTriggerEnter2D(Collider2D* other) {
    positon = rig().position();
    TakeRig();
    cameraStop = true;
}

void CameraStop::Update() {
    if (cameraStop) rig().SetPosition(positon);
}

void CameraStop::OnTriggerExit2D(Collider2D* other) {
    ReturnRig(positon);
    cameraStop = false;
}

}  // namespace nb
