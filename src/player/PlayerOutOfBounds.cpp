/*
 * Handles a fall onto the colliders below the level, from contact to respawn. FixedUpdate records
 * the respawn point while the hero stands on firm ground, and contacts or the resting check lead
 * to SpikeDeath, which shuts down the hero's parts and takes the hit. Respawn then brings the hero
 * back in timed steps. The isHandled flag keeps one fall from being handled twice, and
 * spikeDeath->spawned holds off the spike death meanwhile.
 */
#include "player/PlayerOutOfBounds.h"

#include "objects/camera/CameraMove.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/World.h"
#include "player/PlatformCollisionDectection.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerAttackState.h"
#include "player/PlayerInvinceble.h"
#include "player/PlayerMobileInput.h"
#include "player/PlayerSoundEffects.h"
#include "player/PlayerSpikeDeath.h"
#include "player/PlayerState.h"

namespace nb {
namespace {

constexpr float kExplodeHeight = 0.7f;
constexpr float kBurstDepth = 0.7f;
constexpr int kBurstParticles = 20;
constexpr Vec3 kAboveGround{0, 0.01f, 0};
// How far below the sensor a resting contact still counts as touching (the shapes' skins
// keep them apart by about a centimetre).
constexpr float kTouchMargin = 0.05f;

}  // namespace

NB_REGISTER(PlayerOutOfBounds, PlayerHazard) {
    t.Requires<Collider2D>();
    t.Field("spikeDeath", &PlayerOutOfBounds::spikeDeath);
    t.Op("PlayerExplode", &PlayerOutOfBounds::PlayerExplode);
}

void PlayerOutOfBounds::PlayerExplode() { Explode(kExplodeHeight); }

void PlayerOutOfBounds::FixedUpdate() {
    // A fall that ends while a hit is still being handled (a respawn at the edge of a pit
    // slides back in) begins its contact unseen, and the contact never begins again: the
    // hero would rest on the floor below the level for good. Resting on it counts.
    if (!isHandled && spikeDeath->spawned)
        if (Collider2D* floor = TouchedOutOfBounds()) SpikeDeath(floor);
    const PlatformCollisionDectection& d = *platformCollisonDectection;
    // Two grounded steps in a row are needed, off moving platforms and outside a blinking spell.
    // While getRespawnPoint is false, the branch below pins this child at impactPoint instead.
    if (d.isGrounded && d.wasGroundedLastFrame && getRespawnPoint && !d.isOnMovingPlatform &&
        !playerInvinceble->isInvinceble)
        respawnPoint = transform().position();
    else if (!getRespawnPoint)
        transform().SetPosition(impactPoint);
}

Collider2D* PlayerOutOfBounds::TouchedOutOfBounds() const {
    const Collider2D* sensor = gameObject()->GetComponent<Collider2D>();
    if (!sensor || !sensor->enabled()) return nullptr;
    const Physics& physics = gameObject()->world().physics();
    Bounds b = sensor->bounds();
    Collider2D* hits[8];
    // The box keeps the sensor's top edge and reaches 0.05 lower: a sensor 1 unit tall centred at
    // y 0 is tested from 0.5 down to -0.55. At most eight overlaps are looked at.
    int n = physics.OverlapBoxAll(b.center - Vec2{0, kTouchMargin / 2},
                                  b.size() + Vec2{0, kTouchMargin}, 0,
                                  physics.CollisionMask(gameObject()->layer), hits, 8);
    for (int i = 0; i < n; ++i)
        if (hits[i]->gameObject()->CompareTag("OutOfBounds")) return hits[i];
    return nullptr;
}

void PlayerOutOfBounds::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.collider->gameObject()->CompareTag("OutOfBounds")) SpikeDeath(collision.collider);
}

// Leaving counts as well, so a contact that began while an earlier hit was being handled can still
// take effect when it ends.
void PlayerOutOfBounds::OnCollisionExit2D(const Collision2D& collision) {
    if (collision.collider->gameObject()->CompareTag("OutOfBounds")) SpikeDeath(collision.collider);
}

void PlayerOutOfBounds::SpikeDeath(Collider2D* spike) {
    if (isHandled) return;
    // StopInvinceable leaves the two sequences running, and they could show the sprite again
    // during the death, so they are stopped too.
    if (playerInvinceble->isInvinceble) {
        playerInvinceble->StopInvinceable();
        playerInvinceble->StopAllCoroutines();
    }
    platformCollisonDectection->SetEnabled(false);

    MarkHandled();

    rb2d->SetVelocity({0, 0});
    playerSoundEffects->Stop();
    playerState->ResetState();
    playerInput->SetEnabled(false);
    playerHitBox->SetEnabled(false);
    playerAttackState->SetEnabled(false);
    playerController->SetEnabled(false);
    spriteRenderer->SetEnabled(false);

    // Respawn undoes the shutdown above, and it starts only if TakeHit returns true.
    if (TakeHit(kExplodeHeight)) StartCoroutine(Respawn());
}

Routine PlayerOutOfBounds::Respawn() {
    // While this is false the spike death's own SpikeDeath returns at once, and so does the
    // resting check in FixedUpdate.
    spikeDeath->spawned = false;
    Burst(-kBurstDepth, kBurstParticles);
    // A spike respawn still running would move the hero and set spawned back to true in the middle
    // of this one.
    spikeDeath->StopAllCoroutines();
    co_await WaitSeconds{1};

    // Moves the parent, not this child. Control comes back 1.2 s later, about 2.2 s after the hit.
    hero().SetPosition(respawnPoint + kAboveGround);
    getRespawnPoint = true;
    co_await WaitSeconds{0.6f};

    cameraMove->ResetParent();
    co_await WaitSeconds{0.6f};

    playerInvinceble->StartPlayerInvinceble();
    platformCollisonDectection->SetEnabled(true);
    rb2d->SetSimulated(true);
    playerSoundEffects->Respawn();
    rb2d->SetVelocity({0, 0});
    playerInput->SetEnabled(true);
    // Forgets fingers followed before the input was switched off, so lifting a jump touch held
    // since then gives no release.
    playerInput->ResetInputBuffer();
    playerController->SetEnabled(true);
    playerState->ResetState();
    co_await WaitSeconds{0.1f};

    playerState->playerAction = PlayerAction::Idle;
    playerState->SetIdleAnimation();
    // New contacts count from here on, while the resting check waits for spawned, about 0.1 s
    // later.
    isHandled = false;
    playerHitBox->transform().SetLocalPosition({0, 0, 0});
    // FixedUpdate pinned this child at impactPoint during the death, so it may have come away from
    // the hero; zero puts it back on its parent.
    transform().SetLocalPosition({0, 0, 0});
    co_await WaitSeconds{0.1f};

    rb2d->SetGravityScale(kRespawnGravityScale);
    spikeDeath->spawned = true;
}

}  // namespace nb
