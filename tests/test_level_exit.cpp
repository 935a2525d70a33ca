// The exit door and its portal in a small level: the real hero, HUD tally, kill counter and
// exit prefab on a floor. The door opens once the HUD's counts reach its prices, its panel
// follows the hero in and out of its area, and a hero standing still in the open portal for
// half a second leaves for the results scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "HeroLevelFixture.h"
#include "common/Time.h"
#include "enemies/CongratulationsEnemyHit.h"
#include "level/EndLevelManager.h"
#include "level/Exit.h"
#include "level/GameInfo.h"
#include "level/InfoBoxExpand.h"
#include "level/InfoBoxShrink.h"
#include "level/PlayerBabyTeethPickedUp.h"
#include "menu/Music.h"
#include "menu/PauseMenu.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerMobileInput.h"
#include "player/PlayerState.h"

namespace nb {
namespace {

using nlohmann::json;

constexpr int kResultsScene = 2;
constexpr float kExitX = 8;  // the door stands on the floor (top y = 0) here
// With the floor's top at 0, this is the height of the hero's body when Place sets it down, so it
// neither falls nor gets pushed up first.
constexpr float kStandY = 0.5f;
// At 7.7, a little left of the door's middle but still inside the portal's area.
constexpr float kInPortal = kExitX - 0.3f;
// Still on the floor, which runs from x = -20 to 20, but far enough from the door that its panel
// closes.
constexpr float kOutside = -8;

// What the door asks for. A price of 0 is met from the start.
struct Prices {
    int tooth = 0, mob = 0;
};

/// A level with only what the exit needs, in an engine of its own so that tables of cases
/// each get a fresh one.
class ExitLevel {
public:
    // A step of 0.02 s gives 50 frames to the second, so the half second in the portal is 25
    // frames. The keys in exitOverride are merged over the prices in the exit's own component.
    explicit ExitLevel(Prices prices, json exitOverride = json::object())
        : engine(EngineOptions{.headless = true, .dt = 0.02f}), world(engine.world()) {
        json exitNode = {
            {"prefab", "prefabs/Exit.json"},
            {"position", {kExitX, 0, 0}},
            {"override", {{".:Exit", {{"toothPrice", prices.tooth}, {"mobPrice", prices.mob}}}}}};
        // Merged last, so a key given by the test replaces the one above; a null value takes a
        // reference away from the door.
        exitNode["override"][".:Exit"].update(exitOverride);
        // The parts find each other by path: the tally names /Exit and the kill counter names
        // /MainGame, so renaming an object here means changing those strings and the lookups
        // below.
        json scene = {
            {"objects",
             {{{"name", "MainGame"},
               {"components", {{{"type", "GameInfo"}, {"levelIndex", 1}, {"exit", "/Exit"}}}}},
              {{"prefab", "prefabs/Music.json"}},
              {{"prefab", "prefabs/EnemyCounter.json"},
               {"name", "EnemyCounter"},
               {"override", {{".:CongratulationsEnemyHit", {{"gameInfo", "/MainGame"}}}}}},
              {{"prefab", "prefabs/Hero.json"},
               {"name", "Hero"},
               {"position", {kOutside, kStandY, 0}},
               {"override", json::parse(test::kHeroOverride)}},
              {{"prefab", "prefabs/HeroEffects.json"}},
              {{"prefab", "prefabs/HUD.json"}},
              {{"prefab", "prefabs/TouchControls.json"}},
              {{"prefab", "prefabs/PauseMenu.json"}},
              json::parse(test::kDeathTransition),
              {{"name", "Floor"},
               {"layer", "Ground"},
               {"position", {0, -0.5, 0}},
               {"components", {{{"type", "BoxCollider2D"}, {"size", {40, 1}}}}}},
              exitNode}}};
        BuildScene(world, scene, "exit level");
        gameInfo = Get<GameInfo>("/MainGame");
        counter = Get<CongratulationsEnemyHit>("/EnemyCounter");
        hero = world.FindPath(nullptr, "/Hero");
        body = hero->GetComponent<Rigidbody2D>();
        teeth = hero->GetComponent<PlayerBabyTeethPickedUp>();
        // Set before the first frame runs, so that the hero's teeth go to the same tally the tests
        // read.
        teeth->gameInfo = gameInfo;
        exit = Get<Exit>("/Exit");
        portal = Get<Animator>("/Exit/Portal");
        trigger = world.FindPath(nullptr, "/Exit/PortalTrigger");
        // Ten frames for the level to start up: a door with prices of zero is expected to be open
        // by the time the constructor returns.
        Seconds(0.2f);
    }

    // The path must exist, as the object found is used at once. A component that is not on it
    // comes back as null.
    template <class T>
    T* Get(const char* path) const {
        return world.FindPath(nullptr, path)->GetComponent<T>();
    }
    GameObject* Object(const char* path) const { return world.FindPath(nullptr, path); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    // Rounds instead of cutting off, since a quotient of floats can fall just below a whole
    // number: 0.3 s must be 15 frames, not 14.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / Time::deltaTime))); }
    // Clears the speed too, or the hero would drift on from the new spot and the portal would see
    // it moving.
    void Place(float x) {
        body->SetPosition({x, kStandY});
        body->SetVelocity({0, 0});
    }
    /// A tooth found and shown, as when it has run off the screen.
    void FindTooth() {
        // Both steps are needed: the count alone stays with the hero, and the update is what
        // brings it to the HUD and on to the door.
        teeth->babyTeethCount += 1;
        teeth->UpdateUI();
    }
    /// Counts settle on the HUD when their 0.2 s flash has ended.
    void Settle() { Seconds(0.3f); }

    // Must stay declared before world, which is a reference into it and is bound in the order of
    // declaration.
    Engine engine;
    World& world;
    // These pointers belong to the loaded scene. Once a test has gone on to the results, it should
    // look things up through world again.
    GameInfo* gameInfo;
    CongratulationsEnemyHit* counter;
    GameObject* hero;
    Rigidbody2D* body;
    PlayerBabyTeethPickedUp* teeth;
    Exit* exit;
    Animator* portal;
    GameObject* trigger;
};

TEST(ExitDoor, PricesOfZeroOpenTheDoorAsTheLevelStarts) {
    ExitLevel level({0, 0});
    EXPECT_TRUE(level.exit->isOpen);
    EXPECT_TRUE(level.trigger->activeSelf());
    // Only rules out the closed state, so the check holds whether the opening is still playing or
    // already over.
    EXPECT_NE(level.portal->currentStateName(), "Closed");

    // The kill price of 0 is met, so the one missing tooth alone must keep this door shut.
    ExitLevel priced({1, 0});
    EXPECT_FALSE(priced.exit->isOpen);
    EXPECT_FALSE(priced.trigger->activeSelf());
    EXPECT_EQ(priced.portal->currentStateName(), "Closed");
}

TEST(ExitDoor, OpensWhenTheHudCountsReachBothPrices) {
    struct Case {
        const char* name;
        Prices prices;
        int teeth, kills;
        bool open;
    };
    // Both prices must be met, and a count above the price is as good as an equal one: with {2,
    // 1}, two teeth and no kill stay shut, while three teeth and four kills open.
    const Case cases[] = {
        {"no tooth yet", {2, 1}, 1, 1, false}, {"no kill yet", {2, 1}, 2, 0, false},
        {"both reached", {2, 1}, 2, 1, true},  {"more than asked", {2, 1}, 3, 4, true},
        {"kills alone", {0, 3}, 0, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExitLevel level(c.prices);
        // All finds and kills come without a frame between them, so a count that arrives during
        // the flash of the one before must not be lost.
        for (int i = 0; i < c.teeth; ++i) level.FindTooth();
        // Stands in for a beaten enemy; the level has none of its own.
        for (int i = 0; i < c.kills; ++i) level.counter->PlayCongratulationsSound();
        level.Settle();
        // The tally is checked before the door, which tells a lost count from a door that did not
        // react.
        EXPECT_EQ(level.gameInfo->currentBabyTeethCount, c.teeth);
        EXPECT_EQ(level.gameInfo->currentMobCount, c.kills);
        EXPECT_EQ(level.exit->isOpen, c.open);
        EXPECT_EQ(level.trigger->activeSelf(), c.open);
        EXPECT_EQ(level.portal->currentStateName() != "Closed", c.open);
    }
}

TEST(ExitDoor, ATallyOnlyCountedAndNotYetShownKeepsTheDoorShut) {
    // The hero counts a tooth at once, but the door asks only when the HUD shows it.
    ExitLevel level({1, 0});
    // Leaves out the HUD update that FindTooth makes. The wait that follows shows that time alone
    // does not pass the count on.
    level.teeth->babyTeethCount = 1;
    level.Settle();
    EXPECT_FALSE(level.exit->isOpen);
    level.teeth->UpdateUI();
    level.Settle();
    EXPECT_TRUE(level.exit->isOpen);
}

TEST(ExitDoor, ADoorMissingACountNeverOpens) {
    for (const char* missing : {"playerToothPickUp", "congratulations"}) {
        SCOPED_TRACE(missing);
        // Prices of zero would open the door at the start, so the reference taken away is the one
        // thing that can hold it shut.
        ExitLevel level({0, 0}, {{missing, nullptr}});
        level.FindTooth();
        level.counter->PlayCongratulationsSound();
        level.Settle();
        // Asked directly as well, so that the result does not depend on a HUD count having
        // prompted the check.
        level.exit->CheckOpenDoor();
        EXPECT_FALSE(level.exit->isOpen);
        EXPECT_FALSE(level.trigger->activeSelf());
    }
}

TEST(ExitDoor, ThePanelOpensWhileTheHeroIsNearAndClosesWhenItLeaves) {
    ExitLevel level({3, 3});  // shut: the panel works all the same
    // Three objects take turns: PanelExpand plays the opening, Panel is shown when that ends, and
    // PanelShrink plays the closing.
    GameObject* panel = level.Object("/Exit/Panel");
    GameObject* expand = level.Object("/Exit/PanelExpand");
    GameObject* shrink = level.Object("/Exit/PanelShrink");
    level.Place(kExitX - 3);
    // Two frames let the physics notice the hero and the opening start, well before it can end.
    level.Frames(2);
    EXPECT_TRUE(expand->activeSelf());
    EXPECT_FALSE(shrink->activeSelf());
    EXPECT_FALSE(panel->activeSelf()) << "the panel shows once its opening has played";
    level.Seconds(0.3f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(expand->activeSelf());

    level.Place(kOutside);
    level.Frames(2);
    EXPECT_FALSE(panel->activeSelf()) << "the panel goes as soon as its closing starts";
    EXPECT_TRUE(shrink->activeSelf());
    level.Seconds(0.3f);
    EXPECT_FALSE(shrink->activeSelf());
    EXPECT_FALSE(expand->activeSelf());
}

TEST(ExitDoor, APanelOpenerOrCloserSwitchedOffTakesItsObjectWithIt) {
    ExitLevel level({3, 3});
    GameObject* expand = level.Object("/Exit/PanelExpand");
    GameObject* shrink = level.Object("/Exit/PanelShrink");
    level.Place(kExitX - 3);
    level.Frames(2);
    ASSERT_TRUE(expand->activeSelf());
    // Checked with no frame in between: disabling the component has to switch its object off at
    // once, not at the next update.
    expand->GetComponent<InfoBoxExpand>()->SetEnabled(false);
    EXPECT_FALSE(expand->activeSelf());

    // Started by hand, as the hero has not left the area.
    shrink->SetActive(true);
    shrink->GetComponent<InfoBoxShrink>()->SetEnabled(false);
    EXPECT_FALSE(shrink->activeSelf());
    // An opening cut short must not leave the panel showing.
    EXPECT_FALSE(level.Object("/Exit/Panel")->activeSelf());
}

TEST(ExitPortal, AHeroStandingStillForHalfASecondGoesThroughAndTheWipeLoadsTheResults) {
    ExitLevel level({0, 0});
    // The later check needs a volume that falls, which a fade-in still under way would hide.
    level.Seconds(2.5f);  // the level's music has come in
    level.Place(kInPortal);
    // 20 frames, then 10 more below: the two checks stand on either side of the 25 frames that
    // make half a second.
    level.Seconds(0.4f);
    ASSERT_TRUE(level.trigger->activeSelf()) << "left before half a second";

    level.Seconds(0.2f);
    ASSERT_FALSE(level.trigger->activeSelf()) << "still there after half a second";
    // Read after the hero has been taken, because the wipe and the mask are placed by this
    // position: from x = 7.7 the wipe goes to 12.2.
    Vec2 at = level.body->position();
    GameObject* wipe = level.Object("/Exit/Wipe");
    EXPECT_TRUE(wipe->activeSelf());
    EXPECT_NEAR(wipe->transform().position().x, at.x + 4.5f, 1e-4f);
    EXPECT_FLOAT_EQ(wipe->transform().position().y, 1.5f) << "the wipe keeps its own height";
    EXPECT_EQ(level.portal->currentStateName(), "Exit");
    GameObject* mask = level.Object("/Exit/Mask");
    EXPECT_TRUE(mask->activeSelf());
    EXPECT_TRUE(Approx(mask->transform().position().xy(), at));
    EXPECT_FALSE(level.Object("/HUD")->activeSelf());
    EXPECT_TRUE(level.Object("/Exit/PanelShrink")->activeSelf());
    // Together with the mask placed on the hero, this limits the drawing of its sprite to the
    // inside of the mask.
    EXPECT_EQ(level.Get<SpriteRenderer>("/Hero/Sprite")->maskInteraction, "visibleInsideMask");
    EXPECT_FLOAT_EQ(level.body->velocity().x, 0);
    // Input and controller are both off, so nothing the player does can move the hero during the
    // wipe.
    EXPECT_FALSE(level.hero->GetComponent<PlayerMobileInput>()->enabled());
    EXPECT_FALSE(level.hero->GetComponent<PlatformPlayerController>()->enabled());
    EXPECT_EQ(level.hero->GetComponent<PlayerState>()->playerAction, PlayerAction::Idle);
    EXPECT_TRUE(level.Get<AudioSource>("/Exit")->isPlaying()) << "no portal sound";
    float volume = Music::MusicPlayer->musicAudioSource->volume;
    level.Seconds(0.3f);
    EXPECT_LT(Music::MusicPlayer->musicAudioSource->volume, volume) << "the music goes on";

    level.Seconds(0.5f);  // the wipe has played
    // Stops the test here if the load has not happened, since the lookup below needs an object of
    // the results scene.
    ASSERT_EQ(level.world.activeSceneIndex(), kResultsScene);
    // The results screen has read the level's tally, which came along with the load.
    auto* results = level.world.FindPath(nullptr, "/Results")->GetComponent<EndLevelManager>();
    // The 1 is the levelIndex given to GameInfo in the scene above.
    EXPECT_EQ(results->levelDataTemp.levelIndex, 1);
}

// The wipe is drawn in the world, under every UI canvas: what the player could press or was
// taught to press goes with the HUD, and a pause over the wipe does not bring the button back.
TEST(ExitPortal, ThePauseButtonAndTouchHintsLeaveWithTheHudAndAPauseKeepsThemAway) {
    ExitLevel level({0, 0});
    GameObject* button = level.Object("/PauseMenu/PauseButton");
    GameObject* hints = level.Object("/TouchControls");
    // Both must be visible beforehand, or their absence later would prove nothing. The checks ask
    // for the whole hierarchy, as an object can also be hidden by a parent.
    ASSERT_TRUE(button->activeInHierarchy());
    ASSERT_TRUE(hints->activeInHierarchy());
    level.Place(kInPortal);
    level.Seconds(0.6f);
    ASSERT_TRUE(level.Object("/Exit/Wipe")->activeSelf());
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_FALSE(hints->activeInHierarchy());

    auto* pause = level.Get<PauseMenu>("/PauseMenu");
    pause->Pause();
    EXPECT_TRUE(level.Object("/PauseMenu/Menu")->activeInHierarchy());
    pause->Resume();
    EXPECT_FALSE(button->activeInHierarchy()) << "the resume showed the button over the wipe";
    // The pause must not stop the wipe for good: after the resume it still ends in the results.
    level.Seconds(0.8f);
    EXPECT_EQ(level.world.activeSceneIndex(), kResultsScene);
}

TEST(ExitPortal, AnyMoveStartsTheHalfSecondAgain) {
    ExitLevel level({0, 0});
    level.Place(kInPortal);
    level.Seconds(0.4f);
    // A hundredth of a unit is enough to restart the wait. At the next check the hero has spent
    // 0.8 s in the portal but only 0.4 s since the move; 0.2 s later it is 0.6 s, and it leaves.
    level.Place(kInPortal + 0.01f);
    level.Seconds(0.4f);
    EXPECT_TRUE(level.trigger->activeSelf());
    level.Seconds(0.2f);
    EXPECT_FALSE(level.trigger->activeSelf());
}

TEST(ExitPortal, AShutDoorTakesNobody) {
    ExitLevel level({1, 0});
    level.Place(kInPortal);
    // Twice the wait that an open portal needs.
    level.Seconds(1);
    EXPECT_FALSE(level.Object("/Exit/Wipe")->activeSelf());
    EXPECT_TRUE(level.hero->GetComponent<PlatformPlayerController>()->enabled());
}

TEST(ExitDoor, ThePanelDrawsTheDoorsOwnPrices) {
    struct Case {
        Prices prices;
        int toothDigit, mobDigit;
    } cases[] = {
        {{0, 0}, 0, 0},
        {{2, 3}, 2, 3},
        {{3, 9}, 3, 9},
        {{1, 12}, 1, 9},  // one digit: a price beyond it shows its largest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.prices.tooth) + ", " + std::to_string(c.prices.mob));
        ExitLevel level(c.prices);
        // The number after # in the sprite's path is the digit it shows, so a price of 2 must give
        // #2.
        EXPECT_EQ(level.Get<SpriteRenderer>("/Exit/Panel/ToothPrice")->sprite->path(),
                  "sprites/hud_symbols.png#" + std::to_string(c.toothDigit));
        EXPECT_EQ(level.Get<SpriteRenderer>("/Exit/Panel/MobPrice")->sprite->path(),
                  "sprites/hud_symbols.png#" + std::to_string(c.mobDigit));
    }
}

TEST(ExitDoor, SugarHillsPanelShowsItsDoorsPrices) {
    Engine engine(EngineOptions{.headless = true});
    // A real level instead of the one built above. No frame is run after the load, so the digits
    // must be right as soon as the scene is there.
    engine.world().LoadSceneNow(5);
    GameObject* exitObject = engine.world().FindPath(nullptr, "/Level/Objects/Exit");
    const Exit* exit = exitObject->GetComponent<Exit>();
    // The paths are searched from the exit, not from the root of the scene.
    auto digit = [&](const char* path) {
        return engine.world().FindPath(exitObject, path)->GetComponent<SpriteRenderer>()->sprite;
    };
    // Compared with the door's own price, so changing the level's prices needs no change here as
    // long as they stay from 0 to 9; above that the panel shows 9 and the texts would differ.
    EXPECT_EQ(digit("Panel/ToothPrice")->path(),
              "sprites/hud_symbols.png#" + std::to_string(exit->toothPrice));
    EXPECT_EQ(digit("Panel/MobPrice")->path(),
              "sprites/hud_symbols.png#" + std::to_string(exit->mobPrice));
}

}  // namespace
}  // namespace nb
