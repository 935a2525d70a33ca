// Sugar Hills played through from a replay file in the real game loop: every baby tooth
// touched, every enemy beaten by a dive, out through the exit to the results with three stars
// and the result saved for the world map.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "enemies/CongratulationsEnemyHit.h"
#include "level/EndLevelManager.h"
#include "level/GameInfo.h"
#include "level/PlayerBabyTeethPickedUp.h"
#include "platform/Asset.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Replay.h"
#include "platform/World.h"
#include "worldmap/save/NrbfArray.h"

namespace nb {
namespace {

namespace fs = std::filesystem;

constexpr int kResults = 2, kSugarHills = 5;

/// The replay lives with the tests, beside the assets folder in the source tree.
std::string ReplayFile() {
    // parent_path() drops the last component, so AssetRoot() must not end in a slash, which would
    // be all that gets dropped.
    return (fs::path(AssetRoot()).parent_path() / "tests" / "replays" / "sugar_hills_full.txt")
        .string();
}

/// The level's tally as last seen while it ran (the level's objects go with the load).
struct Tally {
    // teeth is the level's count and heroTeeth the hero's own, kept apart so the test can compare
    // the two.
    int teeth = 0, totalTeeth = 0, mobs = 0, totalMobs = 0, enemiesHit = 0, heroTeeth = 0;
};

TEST(SugarHillsFullRun, EveryToothAndEnemyThenThreeStarsAndTheSavedResult) {
    std::string tmpl = (fs::temp_directory_path() / "nibbet-fullrun-XXXXXX").string();
    // mkdtemp writes the final name into tmpl itself, so dir can be taken from it only afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    const std::string previousData = Files::persistentDataPath();
    ASSERT_TRUE(Files::SetPersistentDataPath(dir.string()));

    // The replay is applied by frame number, so the frame length and seed are fixed: its frame 600
    // falls 10 s into the run.
    Engine engine(EngineOptions{.headless = true, .dt = 1.0f / 60.0f, .seed = 1});
    World& world = engine.world();
    BindGameControls(engine.input());
    Replay replay = Replay::Load(ReplayFile());
    world.LoadSceneNow(kSugarHills);

    Tally tally;
    bool reachedResults = false, countedUp = false;
    bool stars[3] = {};
    std::optional<std::vector<unsigned char>> saved;
    // Leaves 30 frames, half a second, after the last replayed input for the save to appear.
    const long lastFrame = replay.lastFrame() + 30;
    for (long frame = 0; frame <= lastFrame && !saved; ++frame) {
        engine.Frame([&] { replay.Apply(world, engine.input(), frame); });
        if (world.activeSceneIndex() == kSugarHills) {
            // Objects are looked up again every frame, as pointers would not outlive a scene load;
            // a missing one leaves the last tally standing.
            if (GameObject* main = world.Find("MainGame")) {
                const GameInfo* info = main->GetComponent<GameInfo>();
                tally.teeth = info->currentBabyTeethCount;
                tally.totalTeeth = info->totalBabyTeethCount;
                tally.mobs = info->currentMobCount;
                tally.totalMobs = info->totalMobCount;
            }
            if (GameObject* c = world.FindPath(nullptr, "/EnemyCounter"))
                tally.enemiesHit = c->GetComponent<CongratulationsEnemyHit>()->totalEnemiesHit;
            if (GameObject* hero = world.FindPath(nullptr, "/Hero"))
                tally.heroTeeth = hero->GetComponent<PlayerBabyTeethPickedUp>()->babyTeethCount;
        }
        if (world.activeSceneIndex() != kResults) continue;
        reachedResults = true;
        GameObject* screen = world.FindPath(nullptr, "/Results");
        if (!screen) continue;
        auto* results = screen->GetComponent<EndLevelManager>();
        // Once true it stays true, and it is read before the exit below, so finishing on the exit
        // frame still counts. The stars are overwritten instead and keep their state from the last
        // results frame.
        countedUp = countedUp || results->finished;
        stars[0] = results->topFilledStar->activeInHierarchy();
        stars[1] = results->middleFilledStar->activeInHierarchy();
        stars[2] = results->bottomFilledStar->activeInHierarchy();
        // Filling saved ends the loop; if nothing could be read, the next frame tries again.
        if (results->exiting) saved = Files::ReadAll(Files::DataFile("/tempLevel.data"));
    }

    // The totals are checked against fixed numbers, since a level that never ran would pass the
    // comparisons below with 0 equal to 0.
    EXPECT_EQ(tally.totalTeeth, 3);
    EXPECT_EQ(tally.heroTeeth, tally.totalTeeth);
    EXPECT_EQ(tally.teeth, tally.totalTeeth);
    EXPECT_EQ(tally.totalMobs, 8);
    EXPECT_EQ(tally.enemiesHit, tally.totalMobs);
    EXPECT_EQ(tally.mobs, tally.totalMobs);
    ASSERT_TRUE(reachedResults) << "the exit never took the hero";
    EXPECT_TRUE(countedUp) << "continued before the count-up ended";
    EXPECT_TRUE(stars[0] && stars[1] && stars[2]) << "stars " << stars[0] << stars[1] << stars[2];
    // Has to stop the test here, because the next line dereferences the optional.
    ASSERT_TRUE(saved) << "no result was saved";
    // Compares the whole file byte for byte, so a change in the encoding fails as well as a change
    // in the four values.
    EXPECT_EQ(*saved, EncodeNrbfArray<std::int32_t>({1, 1, 1, 1}));

    Files::SetPersistentDataPath(previousData);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace nb
