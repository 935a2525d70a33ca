// Molar Meadow's tutorial as the game plays it: the guide walks from lesson to lesson, each
// lesson waits for its task, the hero's controls are off exactly while the guide speaks, and a
// player who leaves for the map and comes back gets the whole tutorial again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TempDataDir.h"
#include "app/GameSetup.h"
#include "common/SceneIndex.h"
#include "enemies/SweetShifterHurt.h"
#include "level/Exit.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerHealth.h"
#include "player/PlayerMobileInput.h"
#include "story/WisdomToothMover.h"
#include "story/WisdomToothNode.h"
#include "story/WisdomToothNode07.h"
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

    /// Whether the panel's text, wrapped as it is drawn, stays inside the panel's text area.
    bool Fits() const {
        const int width = static_cast<int>(text->size.x);
        int lines = 0;
        for (std::string_view rest = text->text; !rest.empty(); ++lines)
            if (text->font->MeasureWidth(text->font->NextLine(rest, width)) > width) return false;
        return lines * text->font->lineHeight <= text->size.y;
    }
    /// Plays `seconds`, checking on every frame that the controls are off while the guide
    /// speaks and on while it walks between lessons, and that what it says fits its panel.
    void Play(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            engine.Frame([&] {
                for (const auto& [key, down] : keys) engine.input().InjectKey(key, down);
                keys.clear();
            });
            if (Speaking() && ControlsOn())
                ADD_FAILURE() << "the hero runs while the guide says \"" << text->text << "\"";
            if (Speaking() && !Fits())
                ADD_FAILURE() << "runs out of the panel: \"" << text->text << "\"";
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
    void Press(const char* key) {
        keys.push_back({key, true});
        Play(kDt);
        keys.push_back({key, false});
        Play(kDt);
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
    std::vector<std::pair<const char*, bool>> keys;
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
    // The farewell: a skip asked for during its first line (the button is not out yet) cuts
    // the next line after its first letter; the button cuts a line where it has got to.
    ASSERT_TRUE(PlayUntil([&] { return StandsAt(7) && Speaking(); }, 40));
    auto* farewell = Node(7)->GetComponent<WisdomToothNode07>();
    GameObject* skip = Object("/TutorialUI/Panel/Skip");
    EXPECT_FALSE(skip->activeSelf());
    farewell->Skip();
    ASSERT_TRUE(PlayUntil([&] { return text->text == "T"; }, 10));
    Play(1);
    EXPECT_EQ(text->text, "T") << "the cut line stays as far as it was typed";
    ASSERT_TRUE(PlayUntil([&] { return text->text == "and temp"; }, 5));
    ASSERT_TRUE(skip->activeSelf());
    Press("return");
    EXPECT_FALSE(skip->activeSelf());
    Play(1);
    EXPECT_EQ(text->text.substr(0, 9), "and tempt");
    EXPECT_LT(text->text.size(), 12u);

    // It moves the exit up beside the end wall and opens it.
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
    for (int i = 0; i < 60; ++i) engine.Frame();  // the level's objects are gone here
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
