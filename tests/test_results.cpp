// The results screen as the game loads it: a finished level's tally comes along, the counts
// tick up, the stars are awarded, and continuing leaves the result in "/tempLevel.data". Last,
// the whole road on Sugar Hills: into the open portal, through the wipe, to the saved result.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "common/Time.h"
#include "enemies/CongratulationsEnemyHit.h"
#include "level/EndLevelManager.h"
#include "level/Exit.h"
#include "level/GameInfo.h"
#include "level/PlayerBabyTeethPickedUp.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Replay.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "story/EndGame.h"

namespace nb {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

constexpr int kMap = 1, kResults = 2, kSugarHills = 5, kLevel = 9, kEnding = 23;

/// "/tempLevel.data" for a result, byte by byte.
Bytes TempLevelBytes(std::int32_t teeth, std::int32_t mob, std::int32_t done, std::int32_t level) {
    Bytes b = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00,
               0x00, 0x00, 0x00, 0x0F, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x08};
    // Each value is written low byte first, so level 4 becomes 04 00 00 00. With 27 bytes before
    // the four values and one after them, an expected file is 27 + 16 + 1 = 44 bytes long.
    for (std::int32_t v : {teeth, mob, done, level})
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    b.push_back(0x0B);
    return b;
}

/// A headless game with its own data folder and stand-in scenes around the real results.
class Game {
public:
    explicit Game(std::map<int, std::string> extraScenes = {})
        : engine(EngineOptions{.headless = true, .dt = 0.02f}), world(engine.world()) {
        // mkdtemp replaces the XXXXXX in place and returns the same buffer, so tmpl must be
        // writable and outlive the call.
        std::string tmpl = (fs::temp_directory_path() / "nibbet-results-XXXXXX").string();
        dir_ = mkdtemp(tmpl.data());
        previousData_ = Files::persistentDataPath();
        Files::SetPersistentDataPath((dir_ / "data").string());
        BindGameControls(engine.input());
        std::map<int, std::string> table = {{kResults, "scenes/results.json"},
                                            {kSugarHills, "scenes/sugar_hills.json"}};
        // emplace leaves an existing entry alone, so a test that passes its own kMap scene keeps
        // it; otherwise the map is an empty scene.
        extraScenes.emplace(kMap, R"({"objects": []})");
        for (const auto& [index, text] : extraScenes) {
            fs::path file = dir_ / ("scene" + std::to_string(index) + ".json");
            // The temporary stream closes at the end of this statement, so the file is complete
            // before a scene load reads it. The assignment below overwrites: an extra scene
            // numbered 2 or 5 would replace the real one.
            std::ofstream(file) << text;
            table[index] = file.string();
        }
        world.SetBuildTable(table);
    }
    // The data path and the EndGame statics outlive a Game. Without putting them back, a
    // last-level test would leave ENDGAME set, and the data path pointing at a deleted folder, for
    // the next test in the process.
    ~Game() {
        Files::SetPersistentDataPath(previousData_);
        fs::remove_all(dir_);
        EndGame::ENDGAME = false;
        EndGame::ENDSCENELEVELINDEX = kEnding;
    }

    void Frame() { engine.Frame(); }
    void Seconds(float s) {
        // Rounding keeps a quotient such as 2.3 / 0.02, which may come out just below 115, from
        // losing a frame.
        for (long n = std::lround(s / Time::deltaTime); n > 0; --n) Frame();
    }
    void Tap(Vec2 viewport) {
        engine.Frame([&] { engine.input().InjectUiPress(viewport); });
    }
    void PressKey(const char* key) {
        // Press and release go into separate frames so that the game sees the key down for one
        // whole frame. This takes two frames where Tap takes one.
        engine.Frame([&] { engine.input().InjectKey(key, true); });
        engine.Frame([&] { engine.input().InjectKey(key, false); });
    }
    // Empty as long as no result has been written. An empty optional equals no Bytes, so comparing
    // it with the expected bytes also fails when the file is missing.
    std::optional<Bytes> SavedResult() const {
        return Files::ReadAll(Files::DataFile("/tempLevel.data"));
    }

    /// Plays a finished level with this tally, then loads the results.
    EndLevelManager* FinishLevel(int collected, int totalTeeth, int killed, int totalEnemies,
                                 bool lastLevel = false) {
        world.LoadSceneNow(kLevel);
        Frame();  // the tally starts (and zeroes its counts)
        auto* info = world.Find("MainGame")->GetComponent<GameInfo>();
        info->totalBabyTeethCount = totalTeeth;
        info->totalMobCount = totalEnemies;
        info->isEndLevel = lastLevel;
        info->SetNumbers(collected, GameInfo::InfoBar::BabyTeeth, GameInfo::InfoBar::Current,
                         false);
        info->SetNumbers(killed, GameInfo::InfoBar::Mobs, GameInfo::InfoBar::Current, false);
        // The load is carried out by the frame that follows, so Results() may only be called after
        // it. The tally object has to survive the scene change for its numbers to arrive.
        world.LoadScene(kResults);
        Frame();
        return Results();
    }
    // The component belongs to the loaded scene, so the pointer must not be used once the game has
    // moved on to the map or the ending.
    EndLevelManager* Results() const {
        return world.FindPath(nullptr, "/Results")->GetComponent<EndLevelManager>();
    }

    // Declaration order matters: world is bound to engine.world(), so engine has to be constructed
    // first.
    Engine engine;
    World& world;

private:
    fs::path dir_;
    std::string previousData_;
};

/// A level that is only its tally (levelIndex 4, scene kLevel).
/// `endLevelScene` < 0 keeps the level's default link to what follows the last level.
std::map<int, std::string> StandInLevel(bool lastLevel = false, int endLevelScene = -1) {
    // The fragment brings its own leading comma, so the JSON stays valid when it is left empty.
    // For kEnding it is: , "endLevelScene": 23
    const std::string link =
        endLevelScene < 0 ? "" : ", \"endLevelScene\": " + std::to_string(endLevelScene);
    return {{kLevel, std::string(R"({"objects": [{"name": "MainGame", "components": [
              {"type": "GameInfo", "levelIndex": 4, "isEndLevel": )") +
                         (lastLevel ? "true" : "false") + link + "}]}]}"}};
}

/// What a count text showed, each change once: the text and whether it was bold.
struct Shown {
    std::string text;
    bool bold;
    bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << s.text << (s.bold ? " bold" : "");
}

// Builds the history of one text by sampling: call Record after each frame, as a change made and
// undone within a frame goes unnoticed. The constructor takes the first sample, so the starting
// text is in the list too. Both pointers are borrowed and must stay valid while recording.
class Recorder {
public:
    Recorder(const Text* text, const Font* bold) : text_(text), bold_(bold) { Record(); }
    void Record() {
        Shown now{text_->text, text_->font == bold_};
        if (shown.empty() || !(shown.back() == now)) shown.push_back(now);
    }
    std::vector<Shown> shown;

private:
    const Text* text_;
    const Font* bold_;
};

TEST(Results, TwoOfThreeTeethAndFiveOfFiveEnemies) {
    Game game(StandInLevel());
    EndLevelManager* results = game.FinishLevel(2, 3, 5, 5);
    EXPECT_EQ(game.world.Find("MainGame"), nullptr) << "the tally was not removed";
    EXPECT_EQ(results->topText->text, "STAGE 4");
    Recorder teeth(results->babyTeethNumbers, results->boldFont);
    Recorder enemies(results->enemyNumbers, results->boldFont);
    // At 0.02 s a frame the guard allows 20 s of game time, so a count-up that never ends fails
    // the ASSERT below instead of hanging.
    for (int guard = 0; guard < 1000 && !results->finished; ++guard) {
        game.Frame();
        teeth.Record();
        enemies.Record();
    }
    ASSERT_TRUE(results->finished);
    EXPECT_EQ(teeth.shown,
              (std::vector<Shown>{
                  {"0/3", false}, {"1/3", true}, {"1/3", false}, {"2/3", true}, {"2/3", false}}));
    std::vector<Shown> enemyTicks = {{"0/5", false}};
    for (int i = 1; i <= 5; ++i) {
        enemyTicks.push_back({std::to_string(i) + "/5", true});
        enemyTicks.push_back({std::to_string(i) + "/5", false});
    }
    EXPECT_EQ(enemies.shown, enemyTicks);
    // Each star is a filled and an empty object, of which exactly one may be active. The top one
    // is for finishing, the middle one for teeth (2 of 3, stays empty), the bottom one for enemies
    // (5 of 5, filled).
    EXPECT_TRUE(results->topFilledStar->activeSelf());
    EXPECT_FALSE(results->topEmptyStar->activeSelf());
    EXPECT_FALSE(results->middleFilledStar->activeSelf());
    EXPECT_TRUE(results->middleEmptyStar->activeSelf());
    EXPECT_TRUE(results->bottomFilledStar->activeSelf());
    EXPECT_FALSE(results->bottomEmptyStar->activeSelf());

    EXPECT_FALSE(game.SavedResult()) << "saved before the player continued";
    game.Tap({0.03f, 0.97f});  // a corner, far from any control
    EXPECT_EQ(game.SavedResult(), TempLevelBytes(0, 1, 1, 4));
}

// Counted up or skipped with continue, the same counts earn the same stars.
TEST(Results, TheMiddleAndBottomStarsNeedExactlyEveryOneOnBothPaths) {
    struct Case {
        const char* name;
        int counted, total;  // teeth and enemies alike
        int star;
    };
    // The rule is equality, not "at least": 5 of 3 earns no star, while 0 of 0 counts as complete
    // and earns it.
    const Case cases[] = {
        {"all three", 3, 3, 1},
        {"one short", 2, 3, 0},
        {"a group pickup counted more than the level holds", 5, 3, 0},
        {"a level without any", 0, 0, 1},
    };
    for (bool skipped : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (skipped ? ", continued during the count-up" : ""));
            // A new Game for each case starts with an empty data folder, so a file saved by the
            // previous case cannot satisfy the last check.
            Game game(StandInLevel());
            EndLevelManager* results = game.FinishLevel(c.counted, c.total, c.counted, c.total);
            // After 1 s the count-up must still be running, even for 0 of 0; 8 s must be enough
            // for the longest case, 5 and 5. The ASSERT below checks both.
            game.Seconds(skipped ? 1 : 8);
            ASSERT_EQ(results->finished, !skipped);
            game.Tap({0.03f, 0.97f});
            EXPECT_EQ(results->teethStar, c.star);
            EXPECT_EQ(results->mobStar, c.star);
            EXPECT_EQ(results->middleFilledStar->activeSelf(), c.star == 1);
            EXPECT_EQ(results->bottomFilledStar->activeSelf(), c.star == 1);
            const std::string count = std::to_string(c.counted) + "/" + std::to_string(c.total);
            EXPECT_EQ(results->babyTeethNumbers->text, count);
            EXPECT_EQ(results->enemyNumbers->text, count);
            EXPECT_EQ(game.SavedResult(), TempLevelBytes(c.star, c.star, 1, 4));
        }
    }
}

TEST(Results, ContinueDuringTheCountUpJumpsToTheEndAndLeavesAfterOnePointTwoSeconds) {
    struct Case {
        const char* name;
        const char* key;  // none: a tap
    };
    const Case cases[] = {
        {"a tap anywhere", nullptr},
        {"the confirm key", "return"},
        {"the gamepad's start button", "pad_start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game(StandInLevel());
        EndLevelManager* results = game.FinishLevel(3, 3, 1, 4);
        game.Seconds(2.3f);  // the top star is in, the teeth are counting
        // Makes sure the press below really lands in the middle of the count-up.
        ASSERT_EQ(results->babyTeethNumbers->text, "1/3");
        if (c.key)
            game.PressKey(c.key);
        else
            game.Tap({0.9f, 0.1f});
        EXPECT_TRUE(results->exiting);
        EXPECT_EQ(results->babyTeethNumbers->text, "3/3");
        EXPECT_EQ(results->enemyNumbers->text, "1/4");
        EXPECT_EQ(results->enemyNumbers->font, results->normalFont);
        EXPECT_TRUE(results->middleFilledStar->activeSelf());
        EXPECT_FALSE(results->bottomFilledStar->activeSelf());
        EXPECT_FALSE(results->walls->activeSelf());
        // The result is written with the press itself, not when the scene is left later.
        EXPECT_EQ(game.SavedResult(), TempLevelBytes(1, 0, 1, 4));

        game.Tap({0.5f, 0.5f});  // a second press changes nothing
        // Time runs from the first press, and the second tap has already used a frame. For a tap
        // the checks fall at 0.94, 1.02, 1.16 and 1.22 s; for a key, whose release takes one more
        // frame, at 0.96, 1.04, 1.18 and 1.24 s. Either way they enclose the UI vanishing at about
        // 1.0 s and the scene change at 1.2 s.
        game.Seconds(0.92f);
        EXPECT_TRUE(results->UI->activeSelf());
        game.Seconds(0.08f);
        EXPECT_FALSE(results->UI->activeSelf());
        game.Seconds(0.14f);
        EXPECT_EQ(game.world.activeSceneIndex(), kResults);
        game.Seconds(0.06f);
        EXPECT_EQ(game.world.activeSceneIndex(), kMap);
    }
}

TEST(Results, ContinuingBeforeTheTopStarFillsItWithTheRest) {
    Game game(StandInLevel());
    EndLevelManager* results = game.FinishLevel(0, 2, 3, 3);
    game.Seconds(0.5f);
    game.Tap({0.5f, 0.5f});
    EXPECT_TRUE(results->topFilledStar->activeSelf());
    EXPECT_FALSE(results->middleFilledStar->activeSelf());
    EXPECT_TRUE(results->bottomFilledStar->activeSelf());
    EXPECT_EQ(game.SavedResult(), TempLevelBytes(0, 1, 1, 4));
}

TEST(Results, AfterTheLastLevelTheEndingFollowsAndAMissingEndingIsNoCrash) {
    for (bool endingBuilt : {true, false}) {
        SCOPED_TRACE(endingBuilt ? "ending built" : "no ending yet");
        auto scenes = StandInLevel(true, kEnding);
        // Without this entry scene 23 is not in the build table, so there is nothing to load and
        // the results screen has to stay.
        if (endingBuilt) scenes.emplace(kEnding, R"({"objects": []})");
        Game game(scenes);
        EndLevelManager* results = game.FinishLevel(1, 1, 1, 1, true);
        ASSERT_TRUE(EndGame::ENDGAME);
        game.Seconds(6);
        game.Tap({0.5f, 0.5f});
        game.Seconds(1.5f);
        EXPECT_EQ(game.world.activeSceneIndex(), endingBuilt ? kEnding : kResults);
        // Only read when the ending is absent: otherwise the results scene has been replaced and
        // the pointer is stale.
        if (!endingBuilt) EXPECT_TRUE(results->exiting);
    }
}

TEST(Results, TheLastLevelsResultsLeadToTheEndingByDefault) {
    // No endLevelScene is written into the level here, so reaching scene 23 depends on the default
    // link alone.
    auto scenes = StandInLevel(true);
    scenes.emplace(kEnding, R"({"objects": []})");
    Game game(scenes);
    game.FinishLevel(1, 1, 1, 1, true);
    game.Seconds(6);
    game.Tap({0.5f, 0.5f});
    game.Seconds(1.5f);
    EXPECT_EQ(game.world.activeSceneIndex(), kEnding);
}

TEST(LevelEnd, TheHeroWalksIntoTheOpenExitAndTheResultIsSaved) {
    Game game;
    World& world = game.world;
    world.LoadSceneNow(kSugarHills);
    game.Seconds(2);
    auto* info = world.Find("MainGame")->GetComponent<GameInfo>();
    Exit* exit = world.FindPath(nullptr, "/Level/Objects/Exit")->GetComponent<Exit>();
    auto* counter =
        world.FindPath(nullptr, "/EnemyCounter")->GetComponent<CongratulationsEnemyHit>();
    auto* teeth = world.FindPath(nullptr, "/Hero")->GetComponent<PlayerBabyTeethPickedUp>();
    // The tally reaches the door's prices the way play reaches them, and two enemies more.
    for (int i = 0; i < exit->toothPrice; ++i) {
        teeth->babyTeethCount += 1;
        teeth->UpdateUI();
    }
    const int kills = exit->mobPrice + 2;
    for (int i = 0; i < kills; ++i) counter->PlayCongratulationsSound();
    game.Seconds(0.5f);
    ASSERT_TRUE(exit->isOpen);
    // Taken by value while the level is still loaded, because info goes away with the scene and
    // the checks below need the numbers.
    const LevelDataTemp tally = info->GetLevelData();
    ASSERT_EQ(tally.killedEnemy, kills);

    // From just before the portal, a few steps right, then standing still inside it.
    Replay walk =
        Replay::Parse("0 place /Hero 195.5 5.55\n10 down 1 0.8 0.1\n16 up 1 0.8 0.1\n", "walk in");
    // The script puts the hero in place at frame 0, presses at frame 10 and releases at frame 16,
    // so he walks for about six frames. The loop stops as soon as the results are active, or after
    // 300 frames (6 s) if the portal does nothing.
    for (int frame = 0; frame < 300 && world.activeSceneIndex() != kResults; ++frame)
        game.engine.Frame([&] { walk.Apply(world, game.engine.input(), frame); });
    ASSERT_EQ(world.activeSceneIndex(), kResults) << "the portal never took the hero";

    EndLevelManager* results = game.Results();
    EXPECT_EQ(results->levelDataTemp.levelIndex, 1);
    EXPECT_EQ(results->levelDataTemp.killedEnemy, kills);
    EXPECT_EQ(results->levelDataTemp.totalEnemy, tally.totalEnemy);
    Recorder enemies(results->enemyNumbers, results->boldFont);
    for (int guard = 0; guard < 1000 && !results->finished; ++guard) {
        game.Frame();
        enemies.Record();
    }
    EXPECT_EQ(enemies.shown.back().text,
              std::to_string(kills) + "/" + std::to_string(tally.totalEnemy));
    // One entry for the starting text and two for each enemy, bold then normal; 3 kills would give
    // 7. A count that jumped straight to the end would pass the text check above but not this one.
    EXPECT_EQ(enemies.shown.size(), 1u + 2u * kills) << "the enemies were not counted up";

    game.Tap({0.5f, 0.5f});
    // The expected stars are worked out from the tally, so the test does not depend on how many
    // teeth and enemies the level holds.
    EXPECT_EQ(game.SavedResult(), TempLevelBytes(tally.collectedTeeth == tally.totalTeeth ? 1 : 0,
                                                 kills == tally.totalEnemy ? 1 : 0, 1, 1));
    game.Seconds(1.3f);
    EXPECT_EQ(world.activeSceneIndex(), kMap);
}

}  // namespace
}  // namespace nb
