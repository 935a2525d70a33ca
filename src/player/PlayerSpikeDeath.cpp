/*
 * Kills the hero on spikes and blades and brings him back beside the hazard. FixedUpdate keeps the
 * respawn point current, on boats too; the contact handlers decide which touches are deadly and
 * pass the hazard's x to SpikeDeath. That freezes the hero, switches the hazard off and takes the
 * hit, after which Respawn restores both. A new death needs isHandled false and spawned true, and
 * Respawn sets these near its end.
 */
#include "player/PlayerSpikeDeath.h"

#include "objects/camera/CameraMove.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "player/PlatformCollisionDectection.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerAttackState.h"
#include "player/PlayerInvinceble.h"
#include "player/PlayerMobileInput.h"
#include "player/PlayerSoundEffects.h"
#include "player/PlayerState.h"

namespace nb {
namespace {

constexpr float kBurstHeight = 0.5f;
constexpr int kBurstParticles = 20;
constexpr float kSideStep = 0.1f;
constexpr Vec3 kAboveGround{0, 0.01f, 0};
constexpr Vec3 kAboveBoat{0, 0.2f, 0};

bool Tagged(const Collider2D* collider, const char* tag) {
    return collider->gameObject()->CompareTag(tag);
}

}  // namespace

NB_REGISTER(PlayerSpikeDeath, PlayerHazard) {
    using S = PlayerSpikeDeath;
    t.Field("boatLevel", &S::boatLevel);
    t.Field("respawnHandled", &S::respawnHandled);
    t.Field("spawned", &S::spawned);
    t.Op("PlayerExplode", &S::PlayerExplode);
}

void PlayerSpikeDeath::PlayerExplode() { Explode(kBurstHeight); }

void PlayerSpikeDeath::FixedUpdate() {
    const PlatformCollisionDectection& d = *platformCollisonDectection;
    const bool invincible = playerInvinceble->isInvinceble;
    respawnHandled = false;
    // Once set, this stays set here, so the boat fallback below also works after the hero has left
    // the boat.
    if (d.isOnBoat) boatLevel = true;
    // A boat is accepted as a respawn spot although other moving platforms are not.
    if (!invincible && d.isGrounded && d.wasGroundedLastFrame && getRespawnPoint &&
        (d.isOnBoat || !d.isOnMovingPlatform)) {
        respawnPoint = transform().position();
        respawnHandled = true;
    } else if (!getRespawnPoint) {
        transform().SetPosition(impactPoint);
        respawnHandled = true;
    }
    // The first branch records nothing during a blinking spell, so on a boat level the point
    // follows the boat: a boat at (5, 1) gives (5, 1.2).
    if (invincible && boatLevel && getRespawnPoint && !respawnHandled) {
        respawnPoint = d.boatPosition + kAboveBoat;
        respawnHandled = true;
    }
}

// Normals point from the hazard to the hero: y > 0 is a landing on top, y = -1 a head
// bump from below, anything else a side touch.
void PlayerSpikeDeath::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.contactCount < 1) return;
    const ContactPoint2D& first = collision.contacts[0];
    if (Tagged(collision.collider, "Spike")) {
        // A normal of (0.6, 0.8) or exactly (0, -1) kills; (1, 0) and a slanted (0.6, -0.8) do
        // not.
        if (first.normal.y > 0 || first.normal.y == -1)
            SpikeDeath(collision.collider, first.point.x);
    } else if (IsDeadlyBlade(collision.collider)) {
        SpikeDeath(collision.collider, first.point.x);
    }
}

void PlayerSpikeDeath::OnCollisionExit2D(const Collision2D& collision) {
    if (collision.contactCount < 1) return;
    const ContactPoint2D& first = collision.contacts[0];
    if (Tagged(collision.collider, "Spike")) {
        // Catches a landing whose start was passed over, for example while spawned was false. A
        // head bump does not count on leaving.
        if (first.normal.y > 0) SpikeDeath(collision.collider, first.point.x);
    } else if (IsDeadlyBlade(collision.collider)) {
        SpikeDeath(collision.collider, first.point.x);
    }
}

void PlayerSpikeDeath::OnTriggerEnter2D(Collider2D* other) {
    // A trigger gives no contact point, so the centre of the blade's bounds stands for the
    // hazard's x.
    if (IsDeadlyBlade(other)) SpikeDeath(other, other->bounds().center.x);
}

void PlayerSpikeDeath::OnTriggerExit2D(Collider2D* other) {
    if (IsDeadlyBlade(other)) SpikeDeath(other, other->bounds().center.x);
}

bool PlayerSpikeDeath::IsDeadlyBlade(const Collider2D* collider) const {
    // The flag is read at the moment of the touch, so a blade entered while invincible can still
    // kill on leaving, once the flag has dropped.
    return Tagged(collider, "Blade") && !playerInvinceble->isInvinceble;
}

void PlayerSpikeDeath::SpikeDeath(Collider2D* spike, float hazardX) {
    if (isHandled || !spawned) return;
    // A spike ends any blinking first, so it is deadly even then.
    playerInvinceble->StopInvinceable();
    playerInvinceble->StopAllCoroutines();
    // Cleared before the colliders and the body change below, so a contact callback during those
    // steps returns at the guard above.
    spawned = false;
    // Must follow StopInvinceable, which switches the hit box on.
    playerInvinceble->DisableCollider();

    MarkHandled();

    rb2d->SetVelocity({0, 0});
    playerSoundEffects->Stop();
    playerState->ResetState();
    playerInput->ResetInputBuffer();
    playerInput->SetEnabled(false);
    playerAttackState->SetEnabled(false);
    playerController->SetEnabled(true);
    spriteRenderer->SetEnabled(false);
    spike->SetEnabled(false);
    rb2d->SetSimulated(false);

    // The hazard is handed on because Respawn has to switch its collider back on.
    if (TakeHit(kBurstHeight)) StartCoroutine(Respawn(spike, hazardX));
}

Routine PlayerSpikeDeath::Respawn(Collider2D* spike, float hazardX) {
    Burst(-kBurstHeight, kBurstParticles);
    co_await WaitSeconds{1};

    // A step away from the hazard, so the hero does not land on it again.
    respawnPoint.x += hazardX > respawnPoint.x ? -kSideStep : kSideStep;
    // With the point at x 4, a hazard at 5 gives 3.9 and one at 3 gives 4.1; equal x steps to the
    // right.
    transform().SetPosition(respawnPoint + kAboveGround);
    // Set with no wait after the move, because FixedUpdate would otherwise put the hero back at
    // impactPoint.
    getRespawnPoint = true;
    co_await WaitSeconds{0.6f};

    cameraMove->ResetParent();
    co_await WaitSeconds{0.6f};

    // From here blades are ignored for the length of the spell, but a spike can kill again as soon
    // as spawned is true.
    playerInvinceble->StartPlayerInvinceble();
    playerSoundEffects->Respawn();
    spike->SetEnabled(true);
    playerState->ResetState();
    playerState->playerAction = PlayerAction::Idle;
    playerState->SetIdleAnimation();
    playerInput->SetEnabled(true);
    // Drops fingers remembered from before the death; run thumbs still down are taken up again at
    // the next update.
    playerInput->ResetInputBuffer();
    rb2d->SetSimulated(true);
    rb2d->SetVelocity({0, 0});
    rb2d->SetGravityScale(kRespawnGravityScale);
    isHandled = false;
    playerHitBox->transform().SetLocalEulerAngles({0, 0, 0});
    playerHitBox->transform().SetLocalPosition({0, 0, 0});
    // Comes last, so touches are ignored until the body, input and hit box are all restored.
    spawned = true;
}

}  // namespace nb
