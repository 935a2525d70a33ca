// The last level's road as a player takes it, in the real game loop: Director's Tower played
// to its exit, then, with nobody touching anything, its results, the guide's goodbye, the
// party, the credits and the title screen; its three stars are kept for the world map.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "FullRun.h"
#include "WorldMapSceneFixture.h"
#include "common/SceneIndex.h"
#include "platform/Files.h"
#include "worldmap/save/LevelDataFile.h"
#include "worldmap/save/NrbfArray.h"

namespace nb::test {
namespace {

constexpr int kDirectorsTowerIndex = 9;
const FullRunLevel& kDirectorsTower = kFullRunLevels[kDirectorsTowerIndex];

class LastLevelRoad : public WorldMapScene {};

TEST_F(LastLevelRoad, DirectorsTowersExitLeadsThroughTheEndingToTheTitleWithItsStarsKept) {
    world().LoadSceneNow(kDirectorsTower.scene);

    // The replay plays the level and taps the results on; after it nothing is touched until
    // the title screen is back.
    const FullRunResult run = PlayFullRunIn(engine(), kDirectorsTower);
    ASSERT_TRUE(run.reachedResults);
    const std::vector<SceneVisit> road = SceneRoad(SceneIndex::kTitle);
    std::vector<int> scenes;
    for (const SceneVisit& v : road) scenes.push_back(v.scene);
    ASSERT_EQ(scenes, (std::vector<int>{SceneIndex::kEnding, SceneIndex::kParty,
                                        SceneIndex::kCredits, SceneIndex::kTitle}));
    // The goodbye's white fade, the party's climb and rockets, the credits' wait and fade.
    EXPECT_NEAR(road[0].seconds, 8, 0.2f);
    EXPECT_NEAR(road[1].seconds, 2 + 3.2f + 11, 0.2f);
    EXPECT_NEAR(road[2].seconds, 4 + 2.5f, 0.2f);

    // The results left the tower's three stars for the map, and nothing on the way lost them.
    const std::vector<unsigned char> stars =
        EncodeNrbfArray<std::int32_t>({1, 1, 1, kDirectorsTowerIndex});
    ASSERT_TRUE(run.saved);
    EXPECT_EQ(*run.saved, stars);
    EXPECT_EQ(Files::ReadAll(Files::DataFile("/tempLevel.data")), stars);

    // PLAY on the title once its menu shows: the map takes them into the saved progress.
    PlayFromTheTitle();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(data.Has("/tempLevel.data"));
    std::optional<std::vector<LevelStars>> saved = ReadLevelData(SceneIndex::kLevelCount);
    ASSERT_TRUE(saved);
    const LevelStars& tower = (*saved)[kDirectorsTowerIndex];
    EXPECT_TRUE(tower.starLevelComplete && tower.starBabyTeeth && tower.starEnemies);
}

}  // namespace
}  // namespace nb::test
