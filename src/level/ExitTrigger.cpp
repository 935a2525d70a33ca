/*
 * Detects a body at rest inside the trigger and then starts the exit sequence. Entry records a
 * position, and each physics step of the overlap compares the new position with the previous one
 * and adds up the still time in count. Once that reaches kStillTime, ExitLevel places the wipe and
 * the mask from otherPosition, which must therefore be stored before the call.
 */
#include "level/ExitTrigger.h"

#include "common/Time.h"
#include "enemies/CongratulationsEnemyHit.h"
#include "menu/Music.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerMobileInput.h"
#include "player/PlayerState.h"

namespace nb {
namespace {

constexpr float kStillTime = 0.5f;
// The wipe starts this far right of the hero.
constexpr float kWipeOffsetX = 4.5f;

Vec3 BodyPosition(const Collider2D* other) {
    const Rigidbody2D* body = other->attachedRigidbody();
    return body ? Vec3(body->position()) : Vec3(other->transform().position().xy());
}

}  // namespace

NB_REGISTER(ExitTrigger, Component) {
    t.Field("otherPosition", &ExitTrigger::otherPosition);
    t.Field("lastPosition", &ExitTrigger::lastPosition);
    t.Field("count", &ExitTrigger::count);
    t.Field("exitWipe", &ExitTrigger::exitWipe);
    t.Field("exitAnimator", &ExitTrigger::exitAnimator);
    t.Field("mask", &ExitTrigger::mask);
    t.Field("playerMask", &ExitTrigger::playerMask);
    t.Field("playerSpriteRenderer", &ExitTrigger::playerSpriteRenderer);
    t.Field("UIinfo", &ExitTrigger::UIinfo);
    t.Field("exitInfoShrink", &ExitTrigger::exitInfoShrink);
    t.Field("playerRb2d", &ExitTrigger::playerRb2d);
    t.Field("playerInput", &ExitTrigger::playerInput);
    t.Field("playerState", &ExitTrigger::playerState);
    t.Field("playerController", &ExitTrigger::playerController);
    t.Field("congratulations", &ExitTrigger::congratulations);
    t.Field("exitPortalAudioSource", &ExitTrigger::exitPortalAudioSource);
    t.Field("exitPortal", &ExitTrigger::exitPortal);
    t.Field("exitPortalVolume", &ExitTrigger::exitPortalVolume);
}

void ExitTrigger::OnTriggerEnter2D(Collider2D* other) {
    // Setting both makes the first stay step compare with the point of entry, not with a position
    // left from an earlier visit.
    otherPosition = lastPosition = BodyPosition(other);
}

void ExitTrigger::OnTriggerStay2D(Collider2D* other) {
    otherPosition = BodyPosition(other);
    // Movement in a single step starts the count again. At a fixed step of 0.02 s, about 25 still
    // steps in a row reach kStillTime.
    if (Approx(otherPosition.xy(), lastPosition.xy())) {
        count += Time::fixedDeltaTime;
        if (count >= kStillTime) ExitLevel();
    } else {
        count = 0;
    }
    lastPosition = otherPosition;
}

void ExitTrigger::ExitLevel() {
    Transform& wipe = exitWipe->transform();
    // Placed before it is switched on, so that it does not appear at its old position. A body at x
    // = 10 puts the wipe at x = 14.5, at its own height.
    wipe.SetPosition({otherPosition.x + kWipeOffsetX, wipe.position().y, 0});
    exitWipe->SetActive(true);
    exitAnimator->SetTrigger("Exit");
    // With the trigger's object off no further stay steps arrive, which keeps this sequence from
    // running again; the rest of the method still runs.
    gameObject()->SetActive(false);

    mask->gameObject()->SetActive(true);
    mask->SetPosition(otherPosition);
    // The sprite is about to show only inside masks, so the hero's own mask would keep revealing
    // it outside the portal's mask.
    if (playerMask) playerMask->SetEnabled(false);
    UIinfo->SetActive(false);
    exitInfoShrink->SetActive(true);
    playerSpriteRenderer->maskInteraction = "visibleInsideMask";

    // Switching off input and controller does not stop a body already in motion, so its velocity
    // is cleared too.
    playerRb2d->SetVelocity({0, 0});
    playerInput->SetEnabled(false);
    playerState->playerAction = PlayerAction::Idle;
    playerController->SetEnabled(false);

    if (Music::MusicPlayer) Music::MusicPlayer->FadeOut();
    exitPortalAudioSource->PlayOneShot(exitPortal, exitPortalVolume);
}

}  // namespace nb
