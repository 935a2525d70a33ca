/*
 * Two named operations set one collider's enabled state and keep no state of their own, so the
 * hurting area stays as the last call left it.
 */
#include "enemies/CokePipeSprayCollider.h"

#include "platform/Physics.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(CokePipeSprayCollider, Component) {
    t.Field("sprayCollider", &CokePipeSprayCollider::sprayCollider);
    t.Op("SprayColliderOn", &CokePipeSprayCollider::SprayColliderOn);
    t.Op("SprayColliderOff", &CokePipeSprayCollider::SprayColliderOff);
}

void CokePipeSprayCollider::SprayColliderOn() { sprayCollider->SetEnabled(true); }

void CokePipeSprayCollider::SprayColliderOff() { sprayCollider->SetEnabled(false); }

}  // namespace nb
