/*
 * Decides what a touch or a hazard costs the hero. PlayerHit handles touches: during an attack the
 * other side is hurt, otherwise HurtReaction and ChangeUI run side by side, or the hero dies.
 * DamagePlayer handles hazards and takes a point without the knock-back. Both paths ask
 * CanTakeAPoint first, leave the actual subtraction to ChangeUI and end a fatal hit in
 * PlayerDeath.
 */
#include "player/PlayerDamaged.h"

#include <string>
#include <string_view>

#include "common/Time.h"
#include "enemies/IHurtEnemy.h"
#include "objects/camera/CameraShake.h"
#include "platform/LogOnce.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "player/DeathTransition.h"
#include "player/HealthBar.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerHealth.h"
#include "player/PlayerInvinceble.h"
#include "player/PlayerMobileInput.h"
#include "player/PlayerSoundEffects.h"
#include "player/PlayerSpikeDeath.h"
#include "player/PlayerState.h"
#include "player/SceneReference.h"

namespace nb {
namespace {

constexpr float kHitShakeTime = 0.15f;
constexpr float kHitShakeAmount = 0.2f;
constexpr float kShakeRotation = 0.5f;
constexpr float kKnockBackX = 15;
constexpr float kKnockBackGround = 6;
constexpr float kKnockBackJump = 20;
constexpr float kControlLoss = 0.2f;
constexpr float kFlashTime = 0.2f;
constexpr const char* kOwner = "PlayerDamaged";

// The level is seen through the first active camera in scene order; its parent is the rig.
Transform* MainCameraParent(const World& world) {
    // Null when there is no active camera or when the camera has no parent; PlayerDeath then
    // leaves the hierarchy as it is.
    Camera* camera = Camera::Main(world);
    return camera ? camera->transform().parent() : nullptr;
}

}  // namespace

NB_REGISTER(PlayerDamaged, Component) {
    t.Requires<PlayerState, PlayerMobileInput, PlatformPlayerController, Rigidbody2D,
               PlayerInvinceble, PlayerSoundEffects, PlayerHealth>();
    using D = PlayerDamaged;
    t.Field("playerState", &D::playerState);
    t.Field("playerInput", &D::playerInput);
    t.Field("playerController", &D::playerController);
    t.Field("rb2d", &D::rb2d);
    t.Field("playerInvinceble", &D::playerInvinceble);
    t.Field("playerSoundEffects", &D::playerSoundEffects);
    t.Field("playerHealth", &D::playerHealth);
    t.Field("hitCloudEmiter", &D::hitCloudEmiter);
    t.Field("healthBarImage", &D::healthBarImage);
    t.Field("hpLetterImage", &D::hpLetterImage);
    t.Field("healthBarSprites", &D::healthBarSprites);
    t.Field("hpLetterSprites", &D::hpLetterSprites);
    t.Field("healthBarFlashImage", &D::healthBarFlashImage);
    t.Field("hpLetterFlashImage", &D::hpLetterFlashImage);
    t.Field("healthBarFlashSprites", &D::healthBarFlashSprites);
    t.Field("hpLetterFlashSprite", &D::hpLetterFlashSprite);
    t.Field("FinalHealthBarSprite", &D::FinalHealthBarSprite);
    t.Field("FinalHealthBarFlashSprite", &D::FinalHealthBarFlashSprite);
    t.Field("FinalHpLetterSprite", &D::FinalHpLetterSprite);
    t.Field("cameraShake", &D::cameraShake);
    t.Field("tutorialMode", &D::tutorialMode);
    t.Field("deathTransition", &D::deathTransition);
    t.Field("timeOfLasthit", &D::timeOfLasthit);
    t.Op("PlayerDeath", &D::PlayerDeath);
}

void PlayerDamaged::Start() {
    playerState = GetComponent<PlayerState>();
    playerInput = GetComponent<PlayerMobileInput>();
    playerController = GetComponent<PlatformPlayerController>();
    rb2d = GetComponent<Rigidbody2D>();
    playerInvinceble = GetComponent<PlayerInvinceble>();
    playerSoundEffects = GetComponent<PlayerSoundEffects>();
    playerHealth = GetComponent<PlayerHealth>();
}

void PlayerDamaged::PlayerHit(Collider2D* other, IHurtEnemy* enemy) {
    if (playerState->playerAction == PlayerAction::Attack) {
        // The cloud puffs on the side of the struck collider that faces the hero.
        if (auto* cloud = SceneReference(hitCloudEmiter, "PlayerDamaged", "hitCloudEmiter")) {
            const Vec2 e = other->bounds().extents;
            const Vec2 at = other->transform().position().xy();
            // The unit direction from the collider to the hero scales the extents on each axis.
            // With extents (1, 0.5) and a direction of (0.6, 0.8), the cloud sits at (0.6, 0.4)
            // from the collider's position.
            const Vec2 d = (rb2d->position() - at).Normalized();
            cloud->transform().SetPosition({at.x + e.x * d.x, at.y + e.y * d.y, 0});
            cloud->Emit(2);
        }
        // Null for things the attack cannot hurt; those still get the cloud, and the hero takes no
        // damage from them either.
        if (enemy) enemy->HurtEnemy();
        return;
    }

    // At most one hurt per frame.
    const float now = Time::timeSinceLevelLoad;
    // A second collider touched in the same frame finds now equal to timeOfLasthit and is dropped.
    // As the field starts at 0, a touch at level time 0 is dropped too.
    if (now <= timeOfLasthit) return;
    cameraShake->DoCameraShake(kHitShakeTime, kHitShakeAmount, kShakeRotation);
    if (CanTakeAPoint()) {
        playerInvinceble->DisableCollider();
        StartCoroutine(HurtReaction(other));
        StartCoroutine(ChangeUI());
    } else {
        // The burst and the sound come before PlayerDeath, which switches the hero's object off.
        GetComponent<PlayerSpikeDeath>()->PlayerExplode();
        playerSoundEffects->PlayerHurt();
        PlayerDeath();
    }
    timeOfLasthit = now;
}

bool PlayerDamaged::DamagePlayer(float camShakeTime, float camShakeAmount) {
    // A hit the hero survives shakes with the caller's values; a fatal one uses the fixed 0.15 s
    // and 0.2. The rotation is 0.5 in both cases.
    if (CanTakeAPoint())
        cameraShake->DoCameraShake(camShakeTime, camShakeAmount, kShakeRotation);
    else
        cameraShake->DoCameraShake(kHitShakeTime, kHitShakeAmount, kShakeRotation);
    return DamagePlayer();
}

bool PlayerDamaged::DamagePlayer() {
    if (CanTakeAPoint()) {
        StartCoroutine(ChangeUI());
        return true;
    }
    PlayerDeath();
    // Tells the caller that the hero's object is already switched off and the death transition has
    // been asked for.
    return false;
}

void PlayerDamaged::PlayerDeath() {
    // The rig stays in the level, where it is, instead of going off with the hero.
    if (Transform* rig = MainCameraParent(gameObject()->world())) rig->SetParent(nullptr);
    // Has to follow the detaching of the rig: as a child of the hero, the camera would be switched
    // off with it.
    gameObject()->SetActive(false);
    if (SceneReference(deathTransition, "PlayerDamaged", "deathTransition"))
        deathTransition->DoDeathTransition();
}

// Health 0 is still alive, and it is the next hit that kills. A hero with 3 health survives three
// hits, reaching 0, and dies on the fourth. In tutorial mode the answer is yes at 0 as well.
bool PlayerDamaged::CanTakeAPoint() const { return playerHealth->health > 0 || tutorialMode; }

// The collider is read only before the wait, so the reaction does not depend on it still existing
// 0.2 s later.
Routine PlayerDamaged::HurtReaction(Collider2D* other) {
    playerSoundEffects->PlayerHurt();
    playerInput->SetEnabled(false);
    // The controller sets the body's velocity every frame and would overwrite the knock-back if it
    // stayed on.
    playerController->SetEnabled(false);
    // Old speed is dropped so that the push alone decides how the hero flies off.
    rb2d->SetVelocity({0, 0});
    playerInvinceble->StartPlayerInvinceble();
    playerState->playerAction = PlayerAction::Hurt;

    const Vec2 away = rb2d->position() - other->transform().position().xy();
    // A hero at x 4 hit by a collider at x 6 gets side -1 and a push of -15, away from it. Exactly
    // equal x values also give -1, so the hero then goes left.
    const float side = away.Normalized().x > 0 ? 1.0f : -1.0f;
    // On a boat the hero is only thrown upwards, with no sideways push.
    const float x = playerController->IsOnBoat() ? 0 : kKnockBackX * side;
    const float y = playerController->jumped ? kKnockBackJump : kKnockBackGround;
    // An impulse acts once, so the push does not depend on the length of the physics step.
    rb2d->AddForce({x, y}, ForceMode::Impulse);
    co_await WaitSeconds{kControlLoss};

    playerInput->SetEnabled(true);
    playerController->SetEnabled(true);
}

// Expects the health after the point was taken. With 2 left it shows entry 1 of each array; at 0
// there is no entry, so the Final sprites stand in. The flash lettering is the same sprite in both
// cases.
void PlayerDamaged::ShowLoss(int health) {
    if (health <= 0) {
        healthBarImage->sprite = FinalHealthBarSprite;
        hpLetterImage->sprite = FinalHpLetterSprite;
        ShowHealthBarFlashes(healthBarFlashImage, hpLetterFlashImage, true);
        healthBarFlashImage->sprite = FinalHealthBarFlashSprite;
    } else {
        ShowHealthBarEntry(kOwner, healthBarImage, healthBarSprites, health - 1,
                           "healthBarSprites");
        ShowHealthBarEntry(kOwner, hpLetterImage, hpLetterSprites, health - 1, "hpLetterSprites");
        ShowHealthBarFlashes(healthBarFlashImage, hpLetterFlashImage, true);
        ShowHealthBarEntry(kOwner, healthBarFlashImage, healthBarFlashSprites, health - 1,
                           "healthBarFlashSprites");
    }
    hpLetterFlashImage->sprite = hpLetterFlashSprite;
}

Routine PlayerDamaged::ChangeUI() {
    // The bar shows the health that is left. (Picking the entry by the health before the
    // point would leave the bar one point behind the hero after every hit, since the same
    // arrays show `health` at entry health - 1 when a point is gained.)
    const bool bar = HasHealthBar(kOwner, healthBarImage, hpLetterImage, healthBarFlashImage,
                                  hpLetterFlashImage);
    // Stops at 0, which matters in tutorial mode, where hits keep coming through at 0 health.
    if (playerHealth->health > 0) --playerHealth->health;
    // Without a health bar the point is still taken; only the drawing is left out.
    if (bar) ShowLoss(playerHealth->health);
    co_await WaitSeconds{kFlashTime};

    if (bar) ShowHealthBarFlashes(healthBarFlashImage, hpLetterFlashImage, false);
}

}  // namespace nb
