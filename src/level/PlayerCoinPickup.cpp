#include "level/PlayerCoinPickup.h"

#include "level/Coin.h"
#include "level/GameInfo.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "player/SceneReference.h"

namespace nb {

NB_REGISTER(PlayerCoinPickup, Component) {
    t.Field("coinCount", &PlayerCoinPickup::coinCount);
    t.Field("gameInfo", &PlayerCoinPickup::gameInfo);
}

void PlayerCoinPickup::OnTriggerEnter2D(Collider2D* other) {
    GameObject* o = other->gameObject();
    if (!o->CompareTag("Coin")) return;
    // A "Coin" without a coin on it is a fault of the scene; it is left alone.
    Coin* coin = o->GetComponent<Coin>();
    if (!coin) return;

    ++coinCount;
    coin->PickedUp();
    if (SceneReference(gameInfo, "PlayerCoinPickup", "gameInfo"))
        gameInfo->SetNumbers(coinCount, GameInfo::InfoBar::Coins, GameInfo::InfoBar::Current, true);
}

}  // namespace nb
