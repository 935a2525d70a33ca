#pragma once
// The hero's side of taking coins: counts them and shows the count on the HUD.
#include "platform/Reflect.h"

namespace nb {

class Collider2D;
class GameInfo;

class PlayerCoinPickup : public Component {
    NB_COMPONENT(PlayerCoinPickup)
public:
    // Parts (set in prefabs)
    /// Set by the level scene.
    Ref<GameInfo> gameInfo;

    // Run time
    /// Coins taken in this level (the tooth fairy reads it).
    int coinCount = 0;

    /// A collider tagged "Coin" that the hero touches is taken.
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace nb
