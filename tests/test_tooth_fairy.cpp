// The tooth fairy as Candy Castle places her: her sign opens while the hero is near; at or
// above her price the hero is held for 2 s while the cage vanishes in sparkles and the coin
// display clears, then the tooth can be taken; below it nothing happens and nothing is taken;
// she pays out once.
#include <gtest/gtest.h>

#include "common/SceneIndex.h"
#include "common/Time.h"
#include "level/BabyTeeth.h"
#include "level/GameInfo.h"
#include "level/PlayerBabyTeethPickedUp.h"
#include "level/PlayerCoinPickup.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerMobileInput.h"
#include "story/ToothFairy.h"

namespace nb {
namespace {

class ToothFairyTest : public ::testing::Test {
protected:
    ToothFairyTest() : engine(EngineOptions{.headless = true, .dt = 1.0f / 60.0f, .seed = 1}) {
        world().LoadSceneNow(SceneIndex::OfLevel(6));
        GameObject* hero = world().FindPath(nullptr, "/Hero");
        body = hero->GetComponent<Rigidbody2D>();
        coins = hero->GetComponent<PlayerCoinPickup>();
        controller = hero->GetComponent<PlatformPlayerController>();
        input = hero->GetComponent<PlayerMobileInput>();
        teethPicked = hero->GetComponent<PlayerBabyTeethPickedUp>();
        fairyObject = world().FindPath(nullptr, "/Level/Objects/ToothFairy");
        fairy = fairyObject->GetComponent<ToothFairy>();
        sign = world().FindPath(fairyObject, "Sign");
        gameInfo = world().FindPath(nullptr, "/MainGame")->GetComponent<GameInfo>();
        Frames(10);
        area = fairyObject->transform().position().xy();
    }

    World& world() { return engine.world(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    /// Puts the hero on the floor in front of the fairy (inside her area) or well left of it.
    void HeroNear(bool near) {
        body->SetPosition({area.x + (near ? -1.5f : -8.0f), area.y + 0.55f});
        body->SetVelocity({0, 0});
        Frames(20);  // the sign's opening animation has run by then
    }
    bool SignOpen() const { return sign->activeInHierarchy(); }
    bool Held() const { return !controller->enabled() && !input->enabled(); }
    bool CoinBarCleared() const {
        return gameInfo->infoBarOneImages[1]->sprite ==
               gameInfo->symbols[static_cast<int>(GameInfo::Symbol::Cross)];
    }

    Engine engine;
    Rigidbody2D* body = nullptr;
    PlayerCoinPickup* coins = nullptr;
    PlatformPlayerController* controller = nullptr;
    PlayerMobileInput* input = nullptr;
    PlayerBabyTeethPickedUp* teethPicked = nullptr;
    GameObject* fairyObject = nullptr;
    ToothFairy* fairy = nullptr;
    GameObject* sign = nullptr;
    GameInfo* gameInfo = nullptr;
    Vec2 area;
};

TEST_F(ToothFairyTest, ThePriceIsThirtyAndTheCagedToothCannotBeTakenYet) {
    EXPECT_EQ(fairy->price, 30);
    EXPECT_TRUE(fairy->cage->activeInHierarchy());
    EXPECT_FALSE(fairy->babyToothCollectionTrigger->enabled());
    EXPECT_NE(fairy->babyToothCollectionTrigger->gameObject()->GetComponent<BabyTeeth>(), nullptr);
    EXPECT_FALSE(SignOpen());
}

TEST_F(ToothFairyTest, BelowThePriceOnlyTheSignOpensAndClosesAndNothingIsTaken) {
    coins->coinCount = 29;
    for (int visit = 0; visit < 2; ++visit) {
        HeroNear(true);
        EXPECT_TRUE(SignOpen()) << "visit " << visit;
        EXPECT_FALSE(Held());
        HeroNear(false);
        EXPECT_FALSE(SignOpen()) << "visit " << visit;
    }
    EXPECT_EQ(coins->coinCount, 29);
    EXPECT_TRUE(fairy->cage->activeInHierarchy());
    EXPECT_FALSE(fairy->babyToothCollectionTrigger->enabled());
    EXPECT_TRUE(fairy->boxCollider->enabled());
    EXPECT_FALSE(CoinBarCleared());
}

class PaidToothFairy : public ToothFairyTest, public ::testing::WithParamInterface<int> {};

TEST_P(PaidToothFairy, AtOrAboveThePriceTheHeroIsHeldTwoSecondsThenTheToothIsFree) {
    const int carried = GetParam();
    coins->coinCount = carried;
    // Running in: the payment stops the hero where it stands.
    body->SetPosition({area.x - 1.5f, area.y + 0.55f});
    body->SetVelocity({5, 0});
    Frames(2);
    ASSERT_TRUE(Held());
    EXPECT_FLOAT_EQ(body->velocity().x, 0);
    Frames(18);
    EXPECT_TRUE(SignOpen());
    EXPECT_FALSE(fairy->cage->activeInHierarchy());
    EXPECT_GT(fairy->yellowParticles->particleCount(), 0);
    EXPECT_TRUE(CoinBarCleared());
    EXPECT_EQ(coins->coinCount, carried) << "the fairy takes no coins";
    EXPECT_FALSE(fairy->babyToothCollectionTrigger->enabled());

    Seconds(1.5f);
    EXPECT_TRUE(Held()) << "still held before 2 s";
    Seconds(0.6f);
    EXPECT_FALSE(Held());
    EXPECT_TRUE(fairy->babyToothCollectionTrigger->enabled());
    EXPECT_FALSE(fairy->boxCollider->enabled());
    EXPECT_FALSE(SignOpen());

    // The freed tooth is picked up where it stood.
    const int before = teethPicked->babyTeethCount;
    body->SetPosition(fairy->cage->transform().position().xy());
    Frames(10);
    EXPECT_EQ(teethPicked->babyTeethCount, before + 1);
}

INSTANTIATE_TEST_SUITE_P(Coins, PaidToothFairy, ::testing::Values(30, 45));

TEST_F(ToothFairyTest, AfterPayingSheNoLongerReacts) {
    coins->coinCount = 30;
    HeroNear(true);
    ASSERT_TRUE(Held());
    Seconds(2.1f);
    ASSERT_FALSE(Held());
    const int sparkles = fairy->yellowParticles->particleCount();
    Seconds(1);  // the first sparkles die out
    ASSERT_EQ(fairy->yellowParticles->particleCount(), 0) << sparkles;

    coins->coinCount = 47;
    HeroNear(false);
    HeroNear(true);
    EXPECT_FALSE(SignOpen());
    EXPECT_FALSE(Held());
    EXPECT_EQ(fairy->yellowParticles->particleCount(), 0) << "no second burst";
}

}  // namespace
}  // namespace nb
