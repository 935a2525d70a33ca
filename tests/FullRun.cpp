/*
 * Drives the engine frame by frame with recorded input, gathers what the world shows on the way,
 * and checks it afterwards. PlayFullRun prepares a fresh engine and hands over to PlayFullRunIn,
 * which applies the replay within each frame and then reads the active scene, first the level and
 * later the results screen. The loop ends when another scene follows or the frame limit runs out.
 * A stalled run is no error there; it shows in ExpectCompleteRun as values never reached.
 */
#include "FullRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "TempDataDir.h"
#include "app/GameSetup.h"
#include "common/SceneIndex.h"
#include "enemies/CongratulationsEnemyHit.h"
#include "level/EndLevelManager.h"
#include "level/GameInfo.h"
#include "level/PlayerBabyTeethPickedUp.h"
#include "objects/DropPlatform.h"
#include "platform/Asset.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Replay.h"
#include "platform/World.h"
#include "player/PlayerHealth.h"
#include "worldmap/save/NrbfArray.h"

namespace nb {
namespace {

namespace fs = std::filesystem;

// Every call overwrites the tallies, so the values of the level's last frame remain. An object
// that is not found leaves its old values in place, and the two platform flags are set but never
// cleared.
void WatchLevel(World& world, FullRunResult& run) {
    ++run.levelFrames;
    if (GameObject* main = world.Find("MainGame")) {
        const GameInfo* info = main->GetComponent<GameInfo>();
        run.teeth = info->currentBabyTeethCount;
        run.totalTeeth = info->totalBabyTeethCount;
        run.mobs = info->currentMobCount;
        run.totalMobs = info->totalMobCount;
        run.coins = info->currentCoinCount;
        run.totalCoins = info->totalCoinCount;
    }
    if (GameObject* c = world.FindPath(nullptr, "/EnemyCounter"))
        run.enemiesHit = c->GetComponent<CongratulationsEnemyHit>()->totalEnemiesHit;
    // By its tag: on a platform or a boat the hero is held as its child.
    if (GameObject* hero = world.FindWithTag("Player")) {
        run.heroTeeth = hero->GetComponent<PlayerBabyTeethPickedUp>()->babyTeethCount;
        run.heroHealth = hero->GetComponent<PlayerHealth>()->health;
        Vec3 p = hero->transform().position();
        run.heroX = p.x;
        run.heroY = p.y;
        const Transform* carrier = hero->transform().parent();
        // Having a parent is not enough, since a boat holds the hero too; the tag decides.
        if (carrier && carrier->gameObject()->CompareTag("MovePlatform"))
            run.rodeMovingPlatform = true;
        // Judged by position: the hero must be above the platform's origin and less than 1.5 from
        // it sideways. With the platform at x 10, a hero at 11.4 counts and one at 11.5 does not.
        if (GameObject* o = world.FindPath(nullptr, "/Level/Objects/DropPlatform"))
            if (o->GetComponent<DropPlatform>()->countingDown &&
                p.y > o->transform().position().y &&
                std::abs(p.x - o->transform().position().x) < 1.5f)
                run.stoodOnDroppingPlatform = true;
    }
}

/// What the screen shows until it starts to leave.
void WatchResults(World& world, FullRunResult& run) {
    run.reachedResults = true;
    // Once the saved file has been read the result is final, and later frames of the leaving
    // screen do not change it.
    if (run.saved) return;
    GameObject* screen = world.FindPath(nullptr, "/Results");
    if (!screen) return;
    auto* results = screen->GetComponent<EndLevelManager>();
    run.countedUp = run.countedUp || results->finished;
    run.stars[0] = results->topFilledStar->activeInHierarchy();
    run.stars[1] = results->middleFilledStar->activeInHierarchy();
    run.stars[2] = results->bottomFilledStar->activeInHierarchy();
    // Read while the results screen is still active, because the file is removed once its result
    // is merged. If nothing was read, the next frame tries again.
    if (results->exiting) run.saved = Files::ReadAll(Files::DataFile("/tempLevel.data"));
}

/// NIBBET_TRACE_EVERY=N prints the run every N frames while a replay is being written.
long TraceEvery() {
    // Unset, negative and non-numeric values all give 0, which turns the trace off.
    const char* every = getenv("NIBBET_TRACE_EVERY");
    return every ? std::max(0L, atol(every)) : 0;
}

// On the results screen the hero's values are still those of the level's last frame.
void Trace(long frame, int scene, const FullRunResult& run) {
    std::fprintf(stderr, "frame %ld scene %d hero (%.2f, %.2f) health %d teeth %d hits %d\n", frame,
                 scene, run.heroX, run.heroY, run.heroHealth, run.heroTeeth, run.enemiesHit);
}

}  // namespace

// The fourth value repeats the argument of OfLevel, as it is the index expected in the saved
// result. The flags are ridesPlatforms, then everyCoin, so `false, true` asks for every coin but
// not for the platforms.
const FullRunLevel kFullRunLevels[SceneIndex::kLevelCount] = {
    {"MolarMeadow", SceneIndex::OfLevel(0), "molar_meadow_full.txt", 0},
    {"SugarHills", SceneIndex::OfLevel(1), "sugar_hills_full.txt", 1},
    {"GumballGulch", SceneIndex::OfLevel(2), "gumball_gulch_full.txt", 2},
    {"SaucerSkies", SceneIndex::OfLevel(3), "saucer_skies_full.txt", 3, true},
    {"ColaCaverns", SceneIndex::OfLevel(4), "cola_caverns_full.txt", 4},
    {"FizzyLake", SceneIndex::OfLevel(5), "fizzy_lake_full.txt", 5},
    {"CandyCastle", SceneIndex::OfLevel(6), "candy_castle_full.txt", 6},
    {"GummyArena", SceneIndex::OfLevel(7), "gummy_arena_full.txt", 7, false, true},
    {"LicoriceLedges", SceneIndex::OfLevel(8), "licorice_ledges_full.txt", 8},
    {"DirectorsTower", SceneIndex::OfLevel(9), "directors_tower_full.txt", 9, false, true},
};

// Replays live with the tests, beside the assets folder in the source tree.
std::string FullRunReplayPath(const std::string& name) {
    // An asset root of /game/assets gives /game/tests/replays/ and the name.
    return (fs::path(AssetRoot()).parent_path() / "tests" / "replays" / name).string();
}

FullRunResult PlayFullRun(const FullRunLevel& level) {
    // Declared before the engine and so destroyed after it, which keeps the folder in place for
    // the engine's whole life.
    test::TempDataDir data;
    // The fixed step and seed keep the run repeatable; input replayed by frame number depends on
    // that.
    Engine engine(EngineOptions{.headless = true, .dt = 1.0f / 60.0f, .seed = 1});
    BindGameControls(engine.input());
    engine.world().LoadSceneNow(level.scene);
    return PlayFullRunIn(engine, level);
}

FullRunResult PlayFullRunIn(Engine& engine, const FullRunLevel& level) {
    World& world = engine.world();
    FullRunResult run;
    Replay replay = Replay::Load(FullRunReplayPath(level.replay));
    // A few seconds for the way in (the map's wipe) and for the way out after the results.
    const long limit = replay.lastFrame() + 600, trace = TraceEvery();
    long frame = -1;
    for (long n = 0; n <= limit; ++n) {
        engine.Frame([&] {
            // Tested inside the frame, so the input for frame 0 is applied in the same frame that
            // first finds the level active.
            if (frame < 0 && world.activeSceneIndex() == level.scene) frame = 0;
            if (frame >= 0) replay.Apply(world, engine.input(), frame);
        });
        // Asked again after the frame, which may have changed the scene.
        const int at = world.activeSceneIndex();
        // Without this, the scene before the level would reach the break below and end the run at
        // once.
        if (frame < 0) continue;
        if (at == level.scene) WatchLevel(world, run);
        if (at == SceneIndex::kResults) WatchResults(world, run);
        if (trace && frame % trace == 0) Trace(frame, at, run);
        // Also ends a run that leaves the level for some other scene; reachedResults then stays
        // false.
        if (at != level.scene && at != SceneIndex::kResults) break;
        ++frame;
    }
    return run;
}

void ExpectCompleteRun(const FullRunLevel& level, const FullRunResult& run) {
    SCOPED_TRACE(level.replay + ": hero last at (" + std::to_string(run.heroX) + ", " +
                 std::to_string(run.heroY) + ") after " + std::to_string(run.levelFrames) +
                 " level frames, health " + std::to_string(run.heroHealth));
    // The fixed 3 here, and the check for more than 0 enemies below, keep the comparisons from
    // passing as 0 equal to 0 when no tally was ever read.
    EXPECT_EQ(run.totalTeeth, 3);
    EXPECT_EQ(run.heroTeeth, run.totalTeeth);
    EXPECT_EQ(run.teeth, run.totalTeeth);
    EXPECT_GT(run.totalMobs, 0);
    EXPECT_EQ(run.enemiesHit, run.totalMobs);
    EXPECT_EQ(run.mobs, run.totalMobs);
    if (level.ridesPlatforms) {
        EXPECT_TRUE(run.rodeMovingPlatform) << "never carried by a moving platform";
        EXPECT_TRUE(run.stoodOnDroppingPlatform) << "never crossed a drop platform";
    }
    if (level.everyCoin) {
        EXPECT_GT(run.totalCoins, 0);
        EXPECT_EQ(run.coins, run.totalCoins);
    }
    ASSERT_TRUE(run.reachedResults) << "the exit never took the hero";
    EXPECT_TRUE(run.countedUp) << "continued before the count-up ended";
    EXPECT_TRUE(run.stars[0] && run.stars[1] && run.stars[2])
        << "stars " << run.stars[0] << run.stars[1] << run.stars[2];
    // Has to stop the function on failure, since the next line dereferences run.saved.
    ASSERT_TRUE(run.saved) << "no result was saved";
    // Compared byte for byte, in the order WriteTempLevelData uses: both stars, completed, index.
    // GumballGulch expects 1, 1, 1, 2.
    EXPECT_EQ(*run.saved, EncodeNrbfArray<std::int32_t>({1, 1, 1, level.levelIndex}));
}

}  // namespace nb
