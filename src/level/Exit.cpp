/*
 * Compares two running counts with the door's prices and opens the door once. CheckOpenDoor reads
 * the counts at the moment of the call, so it has to be called again after they change; the
 * trigger callbacks work apart from it and just swap the two info box objects.
 */
#include "level/Exit.h"

#include "enemies/CongratulationsEnemyHit.h"
#include "level/PlayerBabyTeethPickedUp.h"
#include "platform/Animator.h"
#include "platform/Physics.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(Exit, Component) {
    t.Field("animator", &Exit::animator);
    t.Field("infoBoxExpand", &Exit::infoBoxExpand);
    t.Field("infoBoxShrink", &Exit::infoBoxShrink);
    t.Field("exitTrigger", &Exit::exitTrigger);
    t.Field("toothPrice", &Exit::toothPrice);
    t.Field("mobPrice", &Exit::mobPrice);
    t.Field("playerToothPickUp", &Exit::playerToothPickUp);
    t.Field("congratulations", &Exit::congratulations);
    t.Field("isOpen", &Exit::isOpen);
    t.Op("CheckOpenDoor", &Exit::CheckOpenDoor);
}

void Exit::CheckOpenDoor() {
    if (!playerToothPickUp || !congratulations || isOpen) return;
    // Prices are minimums: a toothPrice of 5 is met by 5 or 7 teeth, not by 4.
    if (playerToothPickUp->babyTeethCount < toothPrice) return;
    if (congratulations->totalEnemiesHit < mobPrice) return;
    // Stays set, so later calls return at the first check and "Open" is triggered once.
    isOpen = true;
    exitTrigger->gameObject()->SetActive(true);
    animator->SetTrigger("Open");
}

void Exit::OnTriggerEnter2D(Collider2D* other) {
    infoBoxExpand->SetActive(true);
    infoBoxShrink->SetActive(false);
}

void Exit::OnTriggerExit2D(Collider2D* other) {
    infoBoxExpand->SetActive(false);
    infoBoxShrink->SetActive(true);
}

}  // namespace nb
