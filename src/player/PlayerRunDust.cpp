/*
 * Moves the particle system to the foot, turns it along up and passes it to the ground lookup
 * before emitting, so the particle starts at the new place. Start takes the system from this
 * object.
 */
#include "player/PlayerRunDust.h"

#include "platform/Particles.h"
#include "platform/Register.h"
#include "player/GroundParent.h"

namespace nb {

NB_REGISTER(PlayerRunDust, Component) {
    t.Requires<ParticleSystem>();
    t.Field("particles", &PlayerRunDust::particles);
    t.Field("layer", &PlayerRunDust::layer);
}

void PlayerRunDust::Start() { particles = GetComponent<ParticleSystem>(); }

void PlayerRunDust::MakeRunDust(Vec3 position, Vec3 up) {
    transform().SetPosition(position);
    transform().SetUp(up.xy());
    ParentToGroundBelow(transform(), position.xy(), up.xy(), layer);
    particles->Emit(1);
}

}  // namespace nb
