#pragma once
// The hero's side of finding baby teeth: counts them at once, and shows the count on the HUD
// only when a tooth has run out of sight.
#include "platform/Reflect.h"

namespace nb {

class Collider2D;
class GameInfo;

class PlayerBabyTeethPickedUp : public Component {
    NB_COMPONENT(PlayerBabyTeethPickedUp)
public:
    // Parts (set in prefabs)
    /// Set by the level scene.
    Ref<GameInfo> gameInfo;

    // Run time
    /// Baby teeth taken in this level (the exit reads it).
    int babyTeethCount = 0;

    /// Shows the count, flashing; called when a collected tooth has left the screen.
    void UpdateUI();

    /// A collider tagged "BabyTeeth" is a tooth or a group pickup; anything else is ignored.
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace nb
