/*
 * Entering the trigger opens the sign and, if the hero carries enough coins, freezes him and
 * starts PaidForTooth. That coroutine hides the cage, waits, then gives back the controls and
 * switches the trigger area off. The parts are used without null checks, so the scene has to set
 * them all.
 */
#include "story/ToothFairy.h"

#include "enemies/CongratulationsEnemyHit.h"
#include "level/GameInfo.h"
#include "level/PlayerCoinPickup.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerMobileInput.h"
#include "player/PlayerState.h"

namespace nb {
namespace {

constexpr int kSparkles = 20;
constexpr float kHoldSeconds = 2;

}  // namespace

NB_REGISTER(ToothFairy, Component) {
    using F = ToothFairy;
    t.Field("InfoBoxExpand", &F::InfoBoxExpand);
    t.Field("InfoBoxShrink", &F::InfoBoxShrink);
    t.Field("boxCollider", &F::boxCollider);
    t.Field("price", &F::price);
    t.Field("playerCoinPickUp", &F::playerCoinPickUp);
    t.Field("playerMobileInput", &F::playerMobileInput);
    t.Field("playerController", &F::playerController);
    t.Field("playerState", &F::playerState);
    t.Field("playerRb2d", &F::playerRb2d);
    t.Field("cage", &F::cage);
    t.Field("babyToothCollectionTrigger", &F::babyToothCollectionTrigger);
    t.Field("congratulations", &F::congratulations);
    t.Field("yellowParticles", &F::yellowParticles);
    t.Field("gameInfo", &F::gameInfo);
}

// Keeps exactly one of the two signs active.
void ToothFairy::ShowSign(bool open) {
    InfoBoxExpand->SetActive(open);
    InfoBoxShrink->SetActive(!open);
}

void ToothFairy::OnTriggerEnter2D(Collider2D*) {
    ShowSign(true);
    // The price itself is enough: at a price of 20, 19 coins only open the sign and 20 free the
    // tooth.
    if (playerCoinPickUp->coinCount < price) return;

    playerMobileInput->SetEnabled(false);
    playerController->SetEnabled(false);
    playerState->playerAction = PlayerAction::Idle;
    const Vec2 v = playerRb2d->velocity();
    // With the controller off, the old sideways speed could carry the hero on, so it is zeroed;
    // the vertical speed is kept so that a fall continues.
    playerRb2d->SetVelocity({0, v.y});
    congratulations->PlayCongratulationsSoundOneShot();
    yellowParticles->transform().SetPosition(cage->transform().position());
    yellowParticles->Emit(kSparkles);
    gameInfo->ClearCoinInfoBar();
    StartCoroutine(PaidForTooth());
}

void ToothFairy::OnTriggerExit2D(Collider2D*) { ShowSign(false); }

Routine ToothFairy::PaidForTooth() {
    cage->SetActive(false);
    co_await WaitSeconds{kHoldSeconds};
    babyToothCollectionTrigger->SetEnabled(true);
    playerMobileInput->SetEnabled(true);
    playerController->SetEnabled(true);
    boxCollider->SetEnabled(false);
    // Closes the sign directly instead of relying on an exit event from the area just switched
    // off.
    ShowSign(false);
}

}  // namespace nb
