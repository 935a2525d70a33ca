/*
 * Provides the steps that the hero's hazards share. Start finds the hero's parts and opens the
 * safe spot for updates, MarkHandled closes it and cuts the camera rig loose, and TakeHit takes
 * the point through PlayerDamaged and plays the matching effects. TakeHit's result tells the
 * hazard whether there is still a hero to bring back.
 */
#include "player/PlayerHazard.h"

#include "objects/camera/CameraMove.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "player/PlatformCollisionDectection.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerAttackState.h"
#include "player/PlayerDamaged.h"
#include "player/PlayerInvinceble.h"
#include "player/PlayerMobileInput.h"
#include "player/PlayerSoundEffects.h"
#include "player/PlayerState.h"
#include "player/SceneReference.h"

namespace nb {
namespace {

constexpr int kExplodeParticles = 40;
constexpr float kHazardShakeTime = 0.2f;
constexpr float kHazardShakeAmount = 0.2f;

}  // namespace

NB_REGISTER(PlayerHazard, Component) {
    using H = PlayerHazard;
    t.Field("platformCollisonDectection", &H::platformCollisonDectection);
    t.Field("playerState", &H::playerState);
    t.Field("playerAttackState", &H::playerAttackState);
    t.Field("playerController", &H::playerController);
    t.Field("playerInput", &H::playerInput);
    t.Field("rb2d", &H::rb2d);
    t.Field("respawnPoint", &H::respawnPoint);
    t.Field("getRespawnPoint", &H::getRespawnPoint);
    t.Field("impactPoint", &H::impactPoint);
    t.Field("playerDamaged", &H::playerDamaged);
    t.Field("playerSoundEffects", &H::playerSoundEffects);
    t.Field("isHandled", &H::isHandled);
    t.Field("cameraMove", &H::cameraMove);
    t.Field("spriteRenderer", &H::spriteRenderer);
    t.Field("playerSpikeParticles", &H::playerSpikeParticles);
    t.Field("playerHitBox", &H::playerHitBox);
    t.Field("playerInvinceble", &H::playerInvinceble);
}

void PlayerHazard::Start() {
    const GameObject& o = *gameObject();
    // These lookups also search the parents, so the hazard component can sit on a child of the
    // hero. The parts not looked up here come from the prefab.
    platformCollisonDectection = o.GetComponentInParent<PlatformCollisionDectection>();
    playerState = o.GetComponentInParent<PlayerState>();
    playerAttackState = o.GetComponentInParent<PlayerAttackState>();
    playerController = o.GetComponentInParent<PlatformPlayerController>();
    playerInput = o.GetComponentInParent<PlayerMobileInput>();
    rb2d = o.GetComponentInParent<Rigidbody2D>();
    playerDamaged = o.GetComponentInParent<PlayerDamaged>();
    playerSoundEffects = o.GetComponentInParent<PlayerSoundEffects>();
    getRespawnPoint = true;
    isHandled = false;
}

// Goes through the body, since this component's own transform may be that of a child object.
Transform& PlayerHazard::hero() const { return rb2d->transform(); }

void PlayerHazard::Explode(float height) {
    playerSoundEffects->ExplodeOnSpikes();
    Burst(height, kExplodeParticles);
}

void PlayerHazard::Burst(float height, int count) {
    ParticleSystem* burst =
        SceneReference(playerSpikeParticles, Type().name, "playerSpikeParticles");
    // With no emitter the burst is left out, while the sound Explode has already started still
    // plays.
    if (!burst) return;
    burst->transform().SetPosition(hero().position() + Vec3(0, height, 0));
    burst->Emit(count);
}

void PlayerHazard::MarkHandled() {
    isHandled = true;
    impactPoint = hero().position();
    // With the rig detached, moving or hiding the hero no longer affects the camera.
    cameraMove->transform().SetParent(nullptr);
    // Holds respawnPoint at the last safe spot while isHandled is set.
    getRespawnPoint = false;
}

bool PlayerHazard::TakeHit(float explodeHeight) {
    if (!playerDamaged->DamagePlayer(kHazardShakeTime, kHazardShakeAmount)) {
        // DamagePlayer has already switched the hero off here. The burst still works because it
        // only reads the hero's position and its emitter lives outside the hero.
        Explode(explodeHeight);
        playerSoundEffects->PlayerHurt();
        return false;
    }
    playerSoundEffects->ExplodeOnSpikes();
    // A count of 0 adds no particles: the call only moves the emitter, to y 2.5 for a hero at y 3.
    Burst(-0.5f, 0);
    playerSoundEffects->PlayerHurt();
    return true;
}

}  // namespace nb
