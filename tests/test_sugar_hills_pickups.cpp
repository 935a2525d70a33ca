// The pickups as Sugar Hills places them: the tally's totals match what the level holds, the
// hero's pickups reach the HUD, and every baby tooth can run out of sight from where it stands.
#include <gtest/gtest.h>

#include <vector>

#include "common/Time.h"
#include "level/BabyTeeth.h"
#include "level/BabyTeethCollected.h"
#include "level/BabyTeethCryTrigger.h"
#include "level/Coin.h"
#include "level/GameInfo.h"
#include "level/HealthUp.h"
#include "level/HealthUpToothPaste.h"
#include "level/PlayerBabyTeethPickedUp.h"
#include "level/PlayerCoinPickup.h"
#include "level/PlayerHealthPickup.h"
#include "platform/Engine.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/World.h"
#include "player/PlatformPlayerController.h"

namespace nb {
namespace {

// Checks the pickups placed in the loaded level against the tally and the hero's components. The
// fixture loads the scene and sorts its objects into coins, teeth and dispensers in one pass, and
// the tests work from those lists. The first test compares counts and references without running a
// frame. The other two move the hero's body by hand, next to a tooth or below it, and step frames
// until the tooth's own objects react.
constexpr int kSugarHills = 5;

class SugarHillsPickups : public ::testing::Test {
protected:
    SugarHillsPickups() : engine(EngineOptions{.headless = true, .dt = 1.0f / 60.0f, .seed = 1}) {
        world().LoadSceneNow(kSugarHills);
        hero = world().FindPath(nullptr, "/Hero");
        gameInfo = world().FindPath(nullptr, "/MainGame")->GetComponent<GameInfo>();
        std::vector<GameObject*> all;
        world().AllObjects(all);
        for (GameObject* o : all) {
            // The three checks are independent, so an object holding more than one of these
            // components would be listed under each.
            if (auto* c = o->GetComponent<Coin>()) coins.push_back(c);
            if (auto* t = o->GetComponent<BabyTeeth>()) teeth.push_back(t);
            if (auto* d = o->GetComponent<HealthUp>()) dispensers.push_back(d);
        }
    }

    World& world() { return engine.world(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }

    Engine engine;
    GameObject* hero = nullptr;
    GameInfo* gameInfo = nullptr;
    std::vector<Coin*> coins;
    std::vector<BabyTeeth*> teeth;
    std::vector<HealthUp*> dispensers;
};

TEST_F(SugarHillsPickups, TheTallyCountsWhatTheLevelHolds) {
    EXPECT_EQ(static_cast<int>(coins.size()), gameInfo->totalCoinCount);
    EXPECT_EQ(static_cast<int>(teeth.size()), gameInfo->totalBabyTeethCount);
    EXPECT_EQ(teeth.size(), 3u);
    EXPECT_LT(coins.size(), 100u) << "the bars show two digits";
    for (const Coin* c : coins) EXPECT_EQ(c->gameObject()->tag, "Coin");
    ASSERT_EQ(dispensers.size(), 1u);
    // Without at least one child the loop below would check nothing and still pass.
    EXPECT_GT(dispensers[0]->transform().childCount(), 0);
    for (Transform* tube : dispensers[0]->transform().children())
        EXPECT_NE(tube->gameObject()->GetComponent<HealthUpToothPaste>(), nullptr);

    // Both pickups must share the level's one tally, or what the hero collects would be counted
    // elsewhere.
    EXPECT_EQ(hero->GetComponent<PlayerCoinPickup>()->gameInfo, gameInfo);
    EXPECT_EQ(hero->GetComponent<PlayerBabyTeethPickedUp>()->gameInfo, gameInfo);
    const auto* health = hero->GetComponent<PlayerHealthPickup>();
    EXPECT_NE(health->healthBarImage, nullptr);
    EXPECT_NE(health->hpLetterImage, nullptr);
    EXPECT_NE(health->healthBarFlashImage, nullptr);
    EXPECT_NE(health->hpLetterFlashImage, nullptr);
}

TEST_F(SugarHillsPickups, EveryToothRunsOutOfSightWellBeforeTheCap) {
    Frames(10);
    auto* controller = hero->GetComponent<PlatformPlayerController>();
    auto* body = hero->GetComponent<Rigidbody2D>();
    int found = 0;
    for (BabyTeeth* tooth : teeth) {
        SCOPED_TRACE(tooth->transform().position().x);
        // The hero walks up to the tooth.
        body->SetPosition(tooth->transform().position().xy());
        // Clears the speed left from the tooth before, so the hero stays where it was put while
        // the touch is noticed.
        body->SetVelocity({0, 0});
        Frames(3);
        ASSERT_TRUE(tooth->isActivated);
        ++found;
        const float touched = Time::timeSinceLevelLoad;
        // The wait below ends when the figure is switched off or after 12 seconds. The second
        // check allows less than 6, so a figure removed only by a late time limit fails too.
        GameObject* figure = tooth->babyTeethCollected->gameObject();
        while (figure->activeSelf() && Time::timeSinceLevelLoad - touched < 12) Frames(1);
        EXPECT_FALSE(figure->activeSelf());
        EXPECT_LT(Time::timeSinceLevelLoad - touched, 6) << "out of sight, not timed out";
        EXPECT_TRUE(controller->enabled());
        // One more for each tooth touched: 1 after the first, 2 after the second.
        EXPECT_EQ(gameInfo->currentBabyTeethCount, found);
    }
}

TEST_F(SugarHillsPickups, TheToothOnTheTunnelRoofCanBeHeardFromTheTunnel) {
    BabyTeeth* roof = nullptr;
    for (BabyTeeth* t : teeth) {
        const Vec3 at = t->transform().position();
        if (at.x > 74 && at.x < 90 && at.y > 15) roof = t;  // over the tunnel block
    }
    ASSERT_NE(roof, nullptr);
    // The emitter hangs on the tooth's cry trigger, so this test reaches it without touching the
    // tooth.
    ParticleSystem* tears = roof->babyTeethCryTrigger->cryingEmitter;
    auto* body = hero->GetComponent<Rigidbody2D>();
    // The floor's top is at 8, and 0.55 above it is standing height. The tooth lies above 15, so
    // it is more than 6 units overhead and 3 to the side.
    body->SetPosition({roof->transform().position().x - 3, 8.55f});  // on the tunnel floor
    Frames(5);
    EXPECT_GT(tears->particleCount(), 0);
}

}  // namespace
}  // namespace nb
