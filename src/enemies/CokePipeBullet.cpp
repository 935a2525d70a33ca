/*
 * Covers one trip of a pooled bullet, from its activation by a spawner to the collision that
 * bursts it and switches it off.
 */
#include "enemies/CokePipeBullet.h"

#include "platform/Audio.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(CokePipeBullet, Component) {
    t.Field("rb2d", &CokePipeBullet::rb2d);
    t.Field("cokeParticles", &CokePipeBullet::cokeParticles);
    t.Field("parent", &CokePipeBullet::parent);
    t.Field("cokebulletAudioSource", &CokePipeBullet::cokebulletAudioSource);
    t.Field("spawn", &CokePipeBullet::spawn);
    t.Field("pop", &CokePipeBullet::pop);
}

void CokePipeBullet::OnEnable() {
    // The same bullet is reused, so speed left from its last trip must not carry over.
    rb2d->SetVelocity({0, 0});
    cokebulletAudioSource->PlayOneShot(spawn, 1);
}

void CokePipeBullet::OnCollisionEnter2D(const Collision2D&) {
    cokeParticles->transform().SetPosition(transform().position());
    cokebulletAudioSource->PlayOneShot(pop, 1);
    cokeParticles->Emit(5);
    // Rejoining the pool group is what makes the bullet available again, since the spawner looks
    // for children there.
    transform().SetParent(parent);
    gameObject()->SetActive(false);
}

}  // namespace nb
