#pragma once
// The hero as a level has it, plus the level's kill counter where the enemy prefabs look for
// it ("/EnemyCounter"): for enemy prefabs meeting the real hero's hit box and body.
#include "HeroLevelFixture.h"
#include "enemies/CongratulationsEnemyHit.h"
#include "level/GameInfo.h"
#include "platform/Audio.h"
#include "platform/SceneLoader.h"

namespace nb::test {

class HeroEnemyFixture : public HeroLevelFixture {
protected:
    HeroEnemyFixture() {
        GameObject* c = Object("EnemyCounter", {0, 0, 0});
        counter = c->AddComponent<CongratulationsEnemyHit>();
        counter->audioSource = c->AddComponent<AudioSource>();
        counter->gameInfo = Object("MainGame", {0, 0, 0})->AddComponent<GameInfo>();
        world.Activate({c, counter->gameInfo->gameObject()});
        HeroOnFloor();
    }

    GameObject* Spawn(const char* prefab, Vec2 at) {
        return Instantiate(world, prefab, at.x, at.y);
    }

    CongratulationsEnemyHit* counter = nullptr;
};

}  // namespace nb::test
