/*
 * Runs one pooled drop from activation to burst. Enabling it resets its run-time state, stamps the
 * start time and lights a marker; a contact, an attack or an expired lifetime then leads through
 * HurtEnemy to Burst, which switches it off. The spawner sets position and aliveTime before
 * enabling it.
 */
#include "boss/GummyBearGumDrop.h"

#include "boss/DangerMarkers.h"
#include "common/Time.h"
#include "platform/Audio.h"
#include "platform/Particles.h"
#include "platform/Register.h"
#include "platform/World.h"

namespace nb {
namespace {

constexpr int kBurstParticles = 2;

}  // namespace

NB_REGISTER(GummyBearGumDrop, Component) {
    using G = GummyBearGumDrop;
    t.Field("gumDropEmitter", &G::gumDropEmitter);
    t.Field("aliveTime", &G::aliveTime);
    t.Field("gumDropAudioSource", &G::gumDropAudioSource);
    t.Field("gumDropExplode", &G::gumDropExplode);
    t.Field("gumDropExplodeVolume", &G::gumDropExplodeVolume);
    t.Field("parent", &G::parent);
    t.Field("rb2d", &G::rb2d);
    t.Field("timeAlive", &G::timeAlive);
    t.Field("isSelfExplode", &G::isSelfExplode);
    t.Field("layer", &G::layer);
    t.Field("dangerMarker", &G::dangerMarker);
    t.Op("HurtEnemy", &G::HurtEnemy);
    t.Op("Explode", &G::Explode);
}

void GummyBearGumDrop::OnEnable() {
    if (!rb2d) rb2d = GetComponent<Rigidbody2D>();
    isSelfExplode = false;
    // A reused drop starts from rest, without the speed of its last fall.
    rb2d->SetVelocity({});
    timeAlive = Time::timeSinceLevelLoad;
    dangerMarker = LightMarkerBelow(*this, transform().position().xy(), layer);
}

void GummyBearGumDrop::OnDisable() { dangerMarker = nullptr; }

void GummyBearGumDrop::Update() {
    // With timeAlive 40, an aliveTime of -2 gives 38, already below the current time, so the drop
    // ends on its next update.
    if (timeAlive + aliveTime < Time::timeSinceLevelLoad) {
        isSelfExplode = true;
        HurtEnemy();
    }
}

void GummyBearGumDrop::OnTriggerEnter2D(Collider2D*) {
    isSelfExplode = false;
    HurtEnemy();
}

void GummyBearGumDrop::HurtEnemy() {
    // The spawner's ClearField waits for the falling group to empty, which happens through this
    // move back to the pool.
    transform().SetParent(parent ? &parent->transform() : nullptr);
    Burst(isSelfExplode ? gumDropExplodeVolume / 2 : gumDropExplodeVolume);
}

void GummyBearGumDrop::Explode() { Burst(gumDropExplodeVolume); }

void GummyBearGumDrop::Burst(float volume) {
    Transform& burst = gumDropEmitter->transform();
    const Vec3 at = transform().position();
    burst.SetPosition({at.x, at.y, burst.position().z});
    gumDropEmitter->Emit(kBurstParticles);
    gumDropAudioSource->Stop();
    gumDropAudioSource->PlayOneShot(gumDropExplode, volume);
    gameObject()->SetActive(false);
}

}  // namespace nb
