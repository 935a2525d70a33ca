/*
 * Passes the sensor's collision enter and exit on to the boss as Regrounded and NotGrounded,
 * keeping no contact count or other state itself.
 */
#include "boss/GummyBearGroundCollider.h"

#include "boss/GummyBearBoss.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(GummyBearGroundCollider, Component) {
    t.Field("gummyBearBoss", &GummyBearGroundCollider::gummyBearBoss);
}

void GummyBearGroundCollider::OnCollisionEnter2D(const Collision2D&) {
    gummyBearBoss->Regrounded();
}

void GummyBearGroundCollider::OnCollisionExit2D(const Collision2D&) {
    gummyBearBoss->NotGrounded();
}

}  // namespace nb
