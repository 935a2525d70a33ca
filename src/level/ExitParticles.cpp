/*
 * Starts the particle effect on each trigger entry and stops it on each exit, without looking at
 * which collider caused it.
 */
#include "level/ExitParticles.h"

#include "platform/Particles.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(ExitParticles, Component) { t.Field("exitParticles", &ExitParticles::exitParticles); }

void ExitParticles::OnTriggerEnter2D(Collider2D* other) { exitParticles->Play(); }

void ExitParticles::OnTriggerExit2D(Collider2D* other) { exitParticles->Stop(); }

}  // namespace nb
