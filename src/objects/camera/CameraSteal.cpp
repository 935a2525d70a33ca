/*
 * Entry freezes one axis of the rig's world position, Update copies the other from the object that
 * entered, and exit returns the rig; holdsX_ picks the frozen axis.
 */
#include "objects/camera/CameraSteal.h"

#include "platform/Physics.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(CameraSteal, CameraArea) {
    t.Field("target", &CameraSteal::target);
    t.Field("positon", &CameraSteal::positon);
}

void CameraSteal::OnTriggerEnter2D(Collider2D* other) {
    const Vec3 at = rig().position();
    if (holdsX_)
        positon.x = at.x;
    else
        positon.y = at.y;
    TakeRig();
    target = other->gameObject();
}

void CameraSteal::Update() {
    if (!target) return;
    const Vec3 followed = target->transform().position();
    // Entered with the rig at x 7 and holdsX_ set, a target at (9, 4) puts the rig at (7, 4).
    if (holdsX_)
        positon.y = followed.y;
    else
        positon.x = followed.x;
    rig().SetPosition(positon);
}

void CameraSteal::OnTriggerExit2D(Collider2D* other) {
    ReturnRig(positon);
    target = nullptr;
}

}  // namespace nb
