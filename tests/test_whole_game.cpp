// The whole game as a player takes it, in the real game loop from an empty data folder: the
// title, the map walked by its keys to each level in turn, every level played to its exit by
// its full run and its stars saved, the ending on its own timers, and a second start of the
// game that finds the map with every star.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "FullRun.h"
#include "WorldMapSceneFixture.h"
#include "common/SceneIndex.h"
#include "worldmap/WorldMapStarCount.h"
#include "worldmap/save/LevelDataFile.h"

namespace nb::test {
namespace {

class WholeGame : public WorldMapScene {
protected:
    /// The number the map's star counter shows, from its two digits' pictures.
    int CounterShows() {
        auto* counter =
            world().FindPath(nullptr, "/MapUI/StarCount")->GetComponent<WorldMapStarCount>();
        auto digit = [&](const Image* image) {
            for (int d = 0; d < 10; ++d)
                if (image->sprite == counter->numberSprites[d]) return d;
            return -1;
        };
        return digit(counter->tensImage.get()) * 10 + digit(counter->unitsImage.get());
    }
    /// Every level up to `last` has its three stars in "/level.data", and no other any.
    void ExpectStarsSavedUpTo(int last) {
        std::optional<std::vector<LevelStars>> stored = ReadLevelData(SceneIndex::kLevelCount);
        ASSERT_TRUE(stored);
        for (int j = 0; j < SceneIndex::kLevelCount; ++j) {
            const LevelStars& row = (*stored)[j];
            EXPECT_EQ(row.starLevelComplete, j <= last) << "level " << j;
            EXPECT_EQ(row.starBabyTeeth, j <= last) << "level " << j;
            EXPECT_EQ(row.starEnemies, j <= last) << "level " << j;
        }
    }
};

TEST_F(WholeGame, EveryLevelFromTheMapInTurnThenTheEndingAndASecondStartWithEveryStar) {
    world().LoadSceneNow(SceneIndex::kTitle);
    PlayFromTheTitle();
    if (HasFatalFailure()) return;
    EXPECT_EQ(StarTotal(), 0);
    for (const FullRunLevel& level : kFullRunLevels) {
        SCOPED_TRACE(level.name);
        WalkTo(level.levelIndex);
        if (HasFatalFailure()) return;
        Key("return");  // GO!
        const FullRunResult run = PlayFullRunIn(engine(), level);
        ExpectCompleteRun(level, run);
        if (HasFatalFailure()) return;
        if (level.levelIndex == SceneIndex::kLevelCount - 1) break;
        // Back on the map, which has taken the results into the saved progress.
        ASSERT_EQ(world().activeSceneIndex(), SceneIndex::kWorldMap);
        Frames(5);
        EXPECT_FALSE(data.Has("/tempLevel.data"));
        ExpectStarsSavedUpTo(level.levelIndex);
        EXPECT_EQ(StarTotal(), 3 * (level.levelIndex + 1));
        EXPECT_EQ(CounterShows(), 3 * (level.levelIndex + 1));
    }

    // After the tower's results nobody touches anything: the goodbye, the party, the credits
    // and the title, each on its own timer.
    std::vector<int> road;
    for (const SceneVisit& v : SceneRoad(SceneIndex::kTitle)) road.push_back(v.scene);
    EXPECT_EQ(road, (std::vector<int>{SceneIndex::kEnding, SceneIndex::kParty, SceneIndex::kCredits,
                                      SceneIndex::kTitle}));

    // A second start of the game on the same data folder: the title, PLAY, the map with every
    // star the ten levels gave, the last one's taken from the results it left.
    StartTheGame();
    world().LoadSceneNow(SceneIndex::kTitle);
    PlayFromTheTitle();
    if (HasFatalFailure()) return;
    EXPECT_EQ(StarTotal(), 3 * SceneIndex::kLevelCount);
    EXPECT_EQ(CounterShows(), 3 * SceneIndex::kLevelCount);
    EXPECT_FALSE(data.Has("/tempLevel.data"));
    ExpectStarsSavedUpTo(SceneIndex::kLevelCount - 1);
}

}  // namespace
}  // namespace nb::test
