/*
 * Counts baby teeth as the hero touches them, but leaves the display alone: the trigger handler
 * only raises the count and tells the pickup, and UpdateUI sends the total to GameInfo when it is
 * called later. Counting therefore works without a GameInfo.
 */
#include "level/PlayerBabyTeethPickedUp.h"

#include "level/BabyTeeth.h"
#include "level/BabyTeethCollectHack.h"
#include "level/GameInfo.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "player/SceneReference.h"

namespace nb {

NB_REGISTER(PlayerBabyTeethPickedUp, Component) {
    t.Field("gameInfo", &PlayerBabyTeethPickedUp::gameInfo);
    t.Field("babyTeethCount", &PlayerBabyTeethPickedUp::babyTeethCount);
    t.Op("UpdateUI", &PlayerBabyTeethPickedUp::UpdateUI);
}

void PlayerBabyTeethPickedUp::UpdateUI() {
    if (SceneReference(gameInfo, "PlayerBabyTeethPickedUp", "gameInfo"))
        gameInfo->SetNumbers(babyTeethCount, GameInfo::InfoBar::BabyTeeth,
                             GameInfo::InfoBar::Current, true);
}

void PlayerBabyTeethPickedUp::OnTriggerEnter2D(Collider2D* other) {
    GameObject* o = other->gameObject();
    if (!o->CompareTag("BabyTeeth")) return;
    if (auto* tooth = o->GetComponent<BabyTeeth>()) {
        tooth->PickedUp();
        // A single tooth adds one, a group adds what it has left: from 3, a group with 2 left
        // gives 5.
        babyTeethCount += 1;
    } else if (auto* group = o->GetComponent<BabyTeethCollectHack>()) {
        // Only what the group has left, so the count can still equal the level's total.
        babyTeethCount += group->Left();
        group->PickedUp();
    }
}

}  // namespace nb
