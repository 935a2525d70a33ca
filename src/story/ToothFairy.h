#pragma once
// The tooth fairy guards a caged baby tooth. Her sign opens while the hero is near; a hero
// carrying at least her price in coins is held still for a moment while the cage vanishes
// in sparkles, and then the tooth is free. After that she no longer reacts.
#include "platform/Reflect.h"

namespace nb {

class CongratulationsEnemyHit;
class GameInfo;
class ParticleSystem;
class PlatformPlayerController;
class PlayerCoinPickup;
class PlayerMobileInput;
class PlayerState;
class Rigidbody2D;

class ToothFairy : public Component {
    NB_COMPONENT(ToothFairy)
public:
    // Tuning (set in prefabs)
    /// Coins the hero must carry; they are not taken.
    int price = 0;

    // Parts (set in prefabs)
    /// The opened sign, shown while the hero is near, and the closed one shown otherwise.
    Ref<GameObject> InfoBoxExpand;
    Ref<GameObject> InfoBoxShrink;
    /// The area in which the hero counts as near; switched off once the tooth is paid for.
    Ref<Collider2D> boxCollider;
    Ref<PlayerCoinPickup> playerCoinPickUp;
    Ref<PlayerMobileInput> playerMobileInput;
    Ref<PlatformPlayerController> playerController;
    Ref<PlayerState> playerState;
    Ref<Rigidbody2D> playerRb2d;
    Ref<GameObject> cage;
    /// The caged tooth's pick-up trigger, off until the cage opens.
    Ref<Collider2D> babyToothCollectionTrigger;
    /// Plays the cheer.
    Ref<CongratulationsEnemyHit> congratulations;
    Ref<ParticleSystem> yellowParticles;
    Ref<GameInfo> gameInfo;

    /// Opens the sign; with enough coins, pays for the tooth.
    void OnTriggerEnter2D(Collider2D* other) override;
    /// Closes the sign.
    void OnTriggerExit2D(Collider2D* other) override;
    /// Hides the cage, waits 2 s, then frees the tooth and the hero and stops reacting.
    Routine PaidForTooth();

private:
    void ShowSign(bool open);
};

}  // namespace nb
