// The last level's road as a player takes it, in the real game loop: Director's Tower played
// to its exit, then, with nobody touching anything, its results, the guide's goodbye, the
// party, the credits and the title screen; its three stars are kept for the world map.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "TempDataDir.h"
#include "app/GameSetup.h"
#include "common/SceneIndex.h"
#include "platform/Asset.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Replay.h"
#include "platform/World.h"
#include "worldmap/save/LevelDataFile.h"
#include "worldmap/save/NrbfArray.h"

namespace nb::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kDirectorsTowerIndex = 9;
constexpr int kDirectorsTower = SceneIndex::OfLevel(kDirectorsTowerIndex);

struct SceneVisit {
    int scene;
    float seconds;  // how long it stayed before the next one came
};

TEST(LastLevelRoad, DirectorsTowersExitLeadsThroughTheEndingToTheTitleWithItsStarsKept) {
    TempDataDir data;
    Engine engine(EngineOptions{.headless = true, .dt = kDt, .seed = 1});
    World& world = engine.world();
    BindGameControls(engine.input());
    Replay replay = Replay::Load(
        (std::filesystem::path(AssetRoot()).parent_path() / "tests/replays/directors_tower_full.txt")
            .string());
    world.LoadSceneNow(kDirectorsTower);

    // The replay plays the level and taps the results on; after it nothing is touched until
    // the title screen is back.
    std::vector<SceneVisit> road{{kDirectorsTower, 0}};
    std::optional<std::vector<unsigned char>> afterResults;
    const long limit = replay.lastFrame() + static_cast<long>(60 / kDt);
    for (long frame = 0; frame <= limit && road.back().scene != SceneIndex::kTitle; ++frame) {
        engine.Frame([&] { replay.Apply(world, engine.input(), frame); });
        road.back().seconds += kDt;
        if (world.activeSceneIndex() != road.back().scene) {
            if (road.back().scene == SceneIndex::kResults)
                afterResults = Files::ReadAll(Files::DataFile("/tempLevel.data"));
            road.push_back({world.activeSceneIndex(), 0});
        }
    }

    std::vector<int> scenes;
    for (const SceneVisit& v : road) scenes.push_back(v.scene);
    ASSERT_EQ(scenes, (std::vector<int>{kDirectorsTower, SceneIndex::kResults, SceneIndex::kEnding,
                                        SceneIndex::kParty, SceneIndex::kCredits,
                                        SceneIndex::kTitle}));
    // The goodbye's white fade, the party's climb and rockets, the credits' wait and fade.
    EXPECT_NEAR(road[2].seconds, 8, 0.2f);
    EXPECT_NEAR(road[3].seconds, 2 + 3.2f + 11, 0.2f);
    EXPECT_NEAR(road[4].seconds, 4 + 2.5f, 0.2f);

    // The results left the tower's three stars for the map, and nothing on the way lost them.
    const std::vector<unsigned char> stars =
        EncodeNrbfArray<std::int32_t>({1, 1, 1, kDirectorsTowerIndex});
    ASSERT_TRUE(afterResults);
    EXPECT_EQ(*afterResults, stars);
    EXPECT_EQ(Files::ReadAll(Files::DataFile("/tempLevel.data")), stars);

    // PLAY on the title once its menu shows: the map takes them into the saved progress.
    GameObject* play = world.FindPath(nullptr, "/Menu/Buttons/Play");
    ASSERT_TRUE(play);
    for (int i = 0; i < static_cast<int>(5 / kDt) && !play->activeInHierarchy(); ++i)
        engine.Frame();
    engine.Frame([&] { engine.input().InjectKey("return", true); });
    engine.Frame([&] { engine.input().InjectKey("return", false); });
    for (int i = 0; i < static_cast<int>(10 / kDt) &&
                    world.activeSceneIndex() != SceneIndex::kWorldMap;
         ++i)
        engine.Frame();
    ASSERT_EQ(world.activeSceneIndex(), SceneIndex::kWorldMap);
    engine.Frame();
    EXPECT_FALSE(data.Has("/tempLevel.data"));
    std::optional<std::vector<LevelStars>> saved = ReadLevelData(SceneIndex::kLevelCount);
    ASSERT_TRUE(saved);
    const LevelStars& tower = (*saved)[kDirectorsTowerIndex];
    EXPECT_TRUE(tower.starLevelComplete && tower.starBabyTeeth && tower.starEnemies);
}

}  // namespace
}  // namespace nb::test
