#pragma once
// The hero on a floor as a level has it, with the level's tally and the shared pickup
// effects, for the coin, baby tooth and toothpaste prefabs. The hero's pickup components get
// the references the level scene gives them.
#include "HeroLevelFixture.h"
#include "level/Coin.h"
#include "level/GameInfo.h"
#include "level/PlayerBabyTeethPickedUp.h"
#include "level/PlayerCoinPickup.h"
#include "level/PlayerHealthPickup.h"
#include "platform/Audio.h"
#include "platform/SceneLoader.h"

namespace nb::test {

class PickupFixture : public HeroLevelFixture {
protected:
    explicit PickupFixture(float heroX = 0) {
        // The coin chain outlives scenes, and so it outlives tests.
        Coin::lastPickupTime = -100;
        Coin::Reset();
        GameObject* mainGame = Object("MainGame", {0, 0, 0});
        gameInfo = mainGame->AddComponent<GameInfo>();
        world.Activate({mainGame});
        effects = Spawn("prefabs/PickupEffects.json", {0, 0});
        HeroOnFloor(heroX);
        coinPickup = hero->GetComponent<PlayerCoinPickup>();
        teethPickup = hero->GetComponent<PlayerBabyTeethPickedUp>();
        healthPickup = hero->GetComponent<PlayerHealthPickup>();
        coinPickup->gameInfo = gameInfo;
        teethPickup->gameInfo = gameInfo;
        healthPickup->healthBarImage = healthBar;
        healthPickup->hpLetterImage = hpLetter;
        healthPickup->healthBarFlashImage = healthBarFlash;
        healthPickup->hpLetterFlashImage = hpLetterFlash;
    }

    GameObject* Spawn(const char* prefab, Vec2 at) {
        return Instantiate(world, prefab, at.x, at.y);
    }

    /// Holds the right run button from the next frame on.
    void RunRight() { Touch(1, TouchPhase::Began, kRightButton); }
    void StopRunning() { Touch(1, TouchPhase::Ended, kRightButton); }

    /// Puts the hero at `at` with no speed.
    void Place(Vec2 at) {
        body->SetPosition(at);
        body->SetVelocity({0, 0});
    }

    GameInfo* gameInfo = nullptr;
    GameObject* effects = nullptr;
    PlayerCoinPickup* coinPickup = nullptr;
    PlayerBabyTeethPickedUp* teethPickup = nullptr;
    PlayerHealthPickup* healthPickup = nullptr;
};

}  // namespace nb::test
