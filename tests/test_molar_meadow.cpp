// Molar Meadow's tutorial as the game plays it: the guide walks from lesson to lesson, each
// lesson waits for its task, the hero's controls are off exactly while the guide speaks, and a
// player who leaves for the map and comes back gets the whole tutorial again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TempDataDir.h"
#include "app/GameSetup.h"
#include "common/SceneIndex.h"
#include "enemies/SweetShifterHurt.h"
#include "level/Exit.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerHealth.h"
#include "player/PlayerMobileInput.h"
#include "story/WisdomToothMover.h"
#include "story/WisdomToothNode.h"
#include "story/WisdomToothPlayerInputDisable.h"

namespace nb::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMeadow = SceneIndex::OfLevel(0);

class MolarMeadow : public ::testing::Test {
protected:
    MolarMeadow() : engine(EngineOptions{.headless = true, .dt = kDt, .seed = 1}) {
        BindGameControls(engine.input());
        Enter();
    }
    World& world() { return engine.world(); }
    GameObject* Object(const std::string& path) {
        GameObject* o = world().FindPath(nullptr, path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    /// Loads the level and finds what the checks watch.
    void Enter() {
        world().LoadSceneNow(kMeadow);
        GameObject* hero = Object("/Hero");
        heroBody = hero->GetComponent<Rigidbody2D>();
        input = hero->GetComponent<PlayerMobileInput>();
        controller = hero->GetComponent<PlatformPlayerController>();
        mover = Object("/WisdomTooth")->GetComponent<WisdomToothMover>();
        panel = Object("/TutorialUI/Panel");
        text = Object("/TutorialUI/Panel/Text")->GetComponent<Text>();
        start = Node(0);
    }
    bool ControlsOn() const { return input->enabled() && controller->enabled(); }
    bool Speaking() const { return panel->activeInHierarchy() && !text->text.empty(); }
    WisdomToothNode* Node(int n) {
        return Object("/Node" + std::to_string(n))->GetComponent<WisdomToothNode>();
    }
    bool StandsAt(int n) { return mover->wisdomToothNode == Node(n) && Node(n)->isAtNode; }

    /// Plays `seconds`, checking on every frame that the controls are off while the guide
    /// speaks and on while it walks between lessons.
    void Play(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            engine.Frame();
            if (Speaking() && ControlsOn())
                ADD_FAILURE() << "the hero runs while the guide says \"" << text->text << "\"";
            // Before the guide has reached its first stop the level holds the controls.
            const WisdomToothNode* heading = mover->wisdomToothNode;
            if (!heading->isAtNode && heading != start && !ControlsOn())
                ++framesWalkingWithoutControls;
        }
    }
    /// Plays until `done` holds, at most `limit` seconds; false if it never did.
    template <class Pred>
    bool PlayUntil(Pred done, float limit) {
        for (int i = 0; i < static_cast<int>(limit / kDt); ++i) {
            if (done()) return true;
            Play(kDt);
        }
        return done();
    }
    void PutHero(Vec2 at) {
        heroBody->SetPosition(at);
        heroBody->SetVelocity({0, 0});
    }
    void PutHeroAt(const std::string& path) {
        const Vec3 p = Object(path)->transform().position();
        PutHero({p.x, p.y});
    }

    TempDataDir data;
    Engine engine;
    Rigidbody2D* heroBody = nullptr;
    PlayerMobileInput* input = nullptr;
    PlatformPlayerController* controller = nullptr;
    WisdomToothMover* mover = nullptr;
    GameObject* panel = nullptr;
    Text* text = nullptr;
    WisdomToothNode* start = nullptr;
    int framesWalkingWithoutControls = 0;
};

// The greeting, then the jump lesson: the guide says nothing until the hero walks into the
// lesson's area, however long that takes.
TEST_F(MolarMeadow, TheGreetingGivesTheControlsAndTheJumpLessonWaitsForTheHero) {
    EXPECT_FALSE(ControlsOn()) << "the hero stands while the guide greets it";
    ASSERT_TRUE(PlayUntil([&] { return Speaking(); }, 1));
    ASSERT_TRUE(PlayUntil([&] { return ControlsOn(); }, 20)) << "the greeting never ended";
    ASSERT_TRUE(PlayUntil([&] { return StandsAt(1); }, 10));
    Play(15);
    EXPECT_TRUE(StandsAt(1));
    EXPECT_FALSE(panel->activeSelf()) << "the jump lesson began before the hero came";
    EXPECT_FALSE(Object("/Lessons/JumpCoin")->activeSelf());

    PutHeroAt("/LessonStop");
    ASSERT_TRUE(PlayUntil([&] { return Speaking(); }, 1));
    EXPECT_FALSE(Object("/LessonStop")->activeSelf()) << "the area stops the hero once";
    ASSERT_TRUE(PlayUntil([&] { return ControlsOn(); }, 20));
    EXPECT_TRUE(Object("/Lessons/JumpCoin")->activeSelf()) << "the lesson puts its coin up";
    EXPECT_EQ(framesWalkingWithoutControls, 0);
}

// Every lesson in turn: the guide stays until its task is done, and only then walks on.
TEST_F(MolarMeadow, EachLessonWaitsForItsTaskBeforeTheGuideWalksOn) {
    ASSERT_TRUE(PlayUntil([&] { return StandsAt(1); }, 30));
    PutHeroAt("/LessonStop");

    struct Lesson {
        int node;
        const char* what;
        std::function<void()> task;
    };
    const std::vector<Lesson> lessons = {
        {1, "the jump coin", [&] { PutHeroAt("/Lessons/JumpCoin"); }},
        {2, "the coin behind", [&] { PutHeroAt("/Lessons/BackCoin"); }},
        {3, "the lost tooth", [&] { PutHeroAt("/Lessons/LostTooth/Trigger"); }},
        {5, "the sweet shifter",
         [&] {
             Object("/Lessons/SweetShifter/SweetShifter")
                 ->GetComponent<SweetShifterHurt>()
                 ->HurtEnemy();
         }},
        {6, "the toothpaste", [&] { Object("/Hero")->GetComponent<PlayerHealth>()->health = 5; }},
    };
    for (const Lesson& lesson : lessons) {
        SCOPED_TRACE(lesson.what);
        ASSERT_TRUE(PlayUntil([&] { return StandsAt(lesson.node) && Speaking(); }, 40));
        ASSERT_TRUE(PlayUntil([&] { return ControlsOn() && !panel->activeSelf(); }, 40))
            << "the lesson never gave the controls back";
        Play(5);
        EXPECT_EQ(mover->wisdomToothNode, Node(lesson.node)) << "walked on before the task";
        lesson.task();
        EXPECT_TRUE(PlayUntil([&] { return mover->wisdomToothNode != Node(lesson.node); }, 20))
            << "the task was done and the guide stayed";
    }
    // The farewell moves the exit up beside the end wall and opens it.
    ASSERT_TRUE(PlayUntil([&] { return StandsAt(7); }, 40));
    GameObject* exit = Object("/Level/Objects/Exit");
    ASSERT_TRUE(PlayUntil([&] { return exit->transform().position().y > 0; }, 90));
    EXPECT_EQ(exit->transform().position(), (Vec3{108, 5, 0}));
    EXPECT_TRUE(exit->GetComponent<Exit>()->isOpen);
    EXPECT_TRUE(ControlsOn());
    EXPECT_EQ(framesWalkingWithoutControls, 0);
}

// A player who leaves mid-lesson (the coin lesson's speech) and comes back starts the whole
// tutorial again, with its controls given back by the greeting.
TEST_F(MolarMeadow, LeavingForTheMapMidLessonAndComingBackStartsTheTutorialAfresh) {
    ASSERT_TRUE(PlayUntil([&] { return StandsAt(1); }, 30));
    PutHeroAt("/LessonStop");
    ASSERT_TRUE(PlayUntil([&] { return Object("/Lessons/JumpCoin")->activeSelf(); }, 20));
    PutHeroAt("/Lessons/JumpCoin");
    ASSERT_TRUE(PlayUntil([&] { return StandsAt(2) && Speaking(); }, 30));
    ASSERT_FALSE(ControlsOn());

    world().LoadSceneNow(SceneIndex::kWorldMap);
    Play(1);
    Enter();
    EXPECT_EQ(mover->wisdomToothNode, Node(0));
    for (int n = 1; n <= 7; ++n) EXPECT_FALSE(Node(n)->gameObject()->activeSelf()) << n;
    EXPECT_TRUE(Object("/LessonStop")->activeSelf());
    EXPECT_FALSE(Object("/Lessons/BackCoin")->activeSelf());
    ASSERT_TRUE(PlayUntil([&] { return ControlsOn(); }, 20)) << "the greeting kept the controls";
    ASSERT_TRUE(PlayUntil([&] { return StandsAt(1); }, 10));
    PutHeroAt("/LessonStop");
    EXPECT_TRUE(PlayUntil([&] { return Speaking() && !ControlsOn(); }, 1))
        << "the jump lesson does not begin again";
}

}  // namespace
}  // namespace nb::test
