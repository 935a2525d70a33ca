#pragma once
// The level's exit door. It stays shut until the hero has found `toothPrice` baby teeth and
// beaten `mobPrice` enemies; then it opens and its portal takes the hero (ExitTrigger). While
// anything is in the door's area its price panel is open.
#include "platform/Reflect.h"

namespace nb {

class Animator;
class Collider2D;
class CongratulationsEnemyHit;
class PlayerBabyTeethPickedUp;

class Exit : public Component {
    NB_COMPONENT(Exit)
public:
    // Tuning (set in prefabs)
    /// Baby teeth and defeated enemies the door asks for.
    int toothPrice = 0;
    int mobPrice = 0;
    /// The door's animation; gets "Open".
    Ref<Animator> animator;
    /// Open and close the price panel.
    Ref<GameObject> infoBoxExpand;
    Ref<GameObject> infoBoxShrink;
    /// The portal's trigger; its object is inactive until the door opens.
    Ref<Collider2D> exitTrigger;
    /// Where the counts come from: the hero's baby teeth and the level's kill counter.
    Ref<PlayerBabyTeethPickedUp> playerToothPickUp;
    Ref<CongratulationsEnemyHit> congratulations;

    // Run time
    bool isOpen = false;

    /// Opens the door once both counts have reached their prices; called after every change
    /// of the HUD's numbers. A door without both counts wired never opens.
    void CheckOpenDoor();

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
};

}  // namespace nb
