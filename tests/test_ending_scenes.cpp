// The ending as the game plays it after the last level: the guide's goodbye, the party and the
// credits run on their own timers back to the title screen, with nobody touching anything.
#include <gtest/gtest.h>

#include "TempDataDir.h"
#include "app/GameSetup.h"
#include "common/SceneIndex.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "player/PlatformPlayerController.h"
#include "story/FireworkAnimation.h"

namespace nb::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class EndingScenes : public ::testing::Test {
protected:
    EndingScenes() : engine(EngineOptions{.headless = true, .dt = kDt, .seed = 1}) {
        BindGameControls(engine.input());
    }
    World& world() { return engine.world(); }
    /// Frames until the scene changes; returns the seconds it took (or -1 past `limit` s).
    float SecondsInScene(float limit) {
        const int scene = world().activeSceneIndex();
        for (int i = 0; i < static_cast<int>(limit / kDt); ++i) {
            engine.Frame();
            if (world().activeSceneIndex() != scene) return i * kDt;
        }
        return -1;
    }

    TempDataDir data;
    Engine engine;
};

TEST_F(EndingScenes, GoodbyePartyAndCreditsLeadBackToTheTitleOnTheirOwn) {
    world().LoadSceneNow(SceneIndex::kEnding);
    // The white fade holds the goodbye for eight seconds, then the party follows.
    const float ending = SecondsInScene(20);
    EXPECT_NEAR(ending, 8, 0.2f);
    ASSERT_EQ(world().activeSceneIndex(), SceneIndex::kParty);

    // The party: 2 s, the climb (3.2 s), then 11 s to the credits.
    const float party = SecondsInScene(30);
    EXPECT_NEAR(party, 2 + 3.2f + 11, 0.2f);
    ASSERT_EQ(world().activeSceneIndex(), SceneIndex::kCredits);

    // The credits: 4 s and their 2.5 s fade.
    const float credits = SecondsInScene(20);
    EXPECT_NEAR(credits, 4 + 2.5f, 0.2f);
    EXPECT_EQ(world().activeSceneIndex(), SceneIndex::kTitle);
}

TEST_F(EndingScenes, TheGuideSaysGoodbyeWhileTheHeroStandsAndThenLeaves) {
    world().LoadSceneNow(SceneIndex::kEnding);
    auto* controller =
        world().FindPath(nullptr, "/Hero")->GetComponent<PlatformPlayerController>();
    GameObject* guide = world().FindPath(nullptr, "/WisdomTooth");
    Text* panel = world().FindPath(nullptr, "/UI/Panel/Text")->GetComponent<Text>();
    bool spoke = false, controlsOffWhileSpeaking = true;
    for (int i = 0; i < static_cast<int>(20 / kDt) && guide->activeSelf() &&
                    world().activeSceneIndex() == SceneIndex::kEnding;
         ++i) {
        engine.Frame();
        if (!panel->text.empty() && panel->gameObject()->activeInHierarchy()) {
            spoke = true;
            controlsOffWhileSpeaking &= !controller->enabled();
        }
    }
    EXPECT_TRUE(spoke);
    EXPECT_TRUE(controlsOffWhileSpeaking);
    EXPECT_EQ(panel->text, "Thank you, Nibbet!\nThe teeth are safe.");
    EXPECT_FALSE(guide->activeSelf()) << "the guide is gone before the fade";
    EXPECT_TRUE(controller->enabled()) << "the hero may walk once the guide has gone";
    EXPECT_EQ(world().activeSceneIndex(), SceneIndex::kEnding);
}

TEST_F(EndingScenes, ThePartySaysTheEndAndItsRocketsBurst) {
    world().LoadSceneNow(SceneIndex::kParty);
    Text* words = world().FindPath(nullptr, "/UI/Words/Text")->GetComponent<Text>();
    Text* shadow = world().FindPath(nullptr, "/UI/Words/Shadow")->GetComponent<Text>();
    GameObject* burst3 = world().FindPath(nullptr, "/Rocket3/Burst");
    for (int i = 0; i < static_cast<int>(10 / kDt); ++i) engine.Frame();
    EXPECT_EQ(words->text, "The End?");
    EXPECT_EQ(shadow->text, "The End?");
    EXPECT_TRUE(burst3->activeSelf()) << "the third rocket bursts 2 s after the climb";
}

}  // namespace
}  // namespace nb::test
