// The build indices the game loads: each one the code names opens the scene it means, or, while
// that scene is not built yet, is refused with a log line and the running scene stays.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "common/SceneIndex.h"
#include "level/EndLevelManager.h"
#include "level/GameInfo.h"
#include "menu/MenuFadeIn.h"
#include "platform/Engine.h"
#include "platform/DataJson.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "player/DeathTransition.h"
#include "player/ExamplePlayerController.h"
#include "worldmap/WorldMapLevel.h"
#include "worldmap/WorldMapLevelManager.h"

namespace nb {
namespace {

// Checks the build indices named in code against the project's build table and the scenes behind
// them. One list of named indices serves both directions: each name must open its scene or be
// refused, and each entry in the table must have a name. Two further tests follow the world map's
// level ids to the level scenes, and the level files to their shared base. Scenes are recognised
// by the components found in the loaded world.
template <class T>
std::vector<T*> All(const World& world) {
    std::vector<GameObject*> objects;
    world.AllObjects(objects);
    std::vector<T*> out;
    // An object adds at most one entry, so the size of the result counts objects that hold the
    // component.
    for (GameObject* o : objects)
        if (T* c = o->GetComponent<T>()) out.push_back(c);
    return out;
}

struct Named {
    const char* name;
    int index;
    /// What the scene must hold to be the one meant (empty: any scene that loads).
    std::function<bool(const World&)> isIt;
    // Stays -1 for scenes that aren't levels, which skips the GameInfo check.
    int levelIndex = -1;
};

// Entries with nullptr get an empty function and are only required to load. Levels need none,
// because their number n is compared with the GameInfo in the scene.
std::vector<Named> EveryNamedIndex() {
    std::vector<Named> out = {
        {"title", SceneIndex::kTitle, [](const World& w) { return !All<MenuFadeIn>(w).empty(); }},
        {"world map", SceneIndex::kWorldMap,
         [](const World& w) { return !All<WorldMapLevelManager>(w).empty(); }},
        {"results", SceneIndex::kResults,
         [](const World& w) { return !All<EndLevelManager>(w).empty(); }},
        {"game over", SceneIndex::kGameOver,
         [](const World& w) { return !All<DeathTransition>(w).empty(); }},
        {"ending", SceneIndex::kEnding, nullptr},
        {"party", SceneIndex::kParty, nullptr},
        {"credits", SceneIndex::kCredits, nullptr},
        {"sandbox", SceneIndex::kSandbox,
         [](const World& w) { return !All<ExamplePlayerController>(w).empty(); }},
    };
    for (int n = 0; n < SceneIndex::kLevelCount; ++n)
        out.push_back({"level", SceneIndex::OfLevel(n), nullptr, n});
    return out;
}

TEST(SceneIndex, EveryIndexTheGameNamesOpensItsSceneOrIsRefusedAndLogged) {
    int built = 0;
    for (const Named& named : EveryNamedIndex()) {
        SCOPED_TRACE(std::string(named.name) + " at build index " + std::to_string(named.index));
        // A new engine for each index keeps objects of an earlier scene from satisfying this one's
        // check.
        Engine engine(EngineOptions{.headless = true});
        World& world = engine.world();
        if (world.HasScene(named.index)) {
            ++built;
            ASSERT_NO_THROW(world.LoadSceneNow(named.index));
            EXPECT_EQ(world.activeSceneIndex(), named.index);
            if (named.isIt) {
                EXPECT_TRUE(named.isIt(world)) << "holds another scene";
            }
            if (named.levelIndex >= 0) {
                std::vector<GameInfo*> tallies = All<GameInfo>(world);
                ASSERT_EQ(tallies.size(), 1u);
                EXPECT_EQ(tallies[0]->levelIndex, named.levelIndex);
            }
            continue;
        }
        // The refusal needs a running scene that can be recognised afterwards, so game over is
        // loaded first, before the capture starts.
        world.LoadSceneNow(SceneIndex::kGameOver);
        testing::internal::CaptureStderr();
        // The request is followed by one frame before the log is read, so the message is caught
        // whether the call or the frame writes it.
        world.LoadScene(named.index);
        engine.Frame();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("No scene with build index " + std::to_string(named.index)),
                  std::string::npos)
            << log;
        EXPECT_EQ(world.activeSceneIndex(), SceneIndex::kGameOver) << "the running scene stays";
        // The index alone could stay the same while the objects were gone, so the scene's contents
        // are checked as well.
        EXPECT_FALSE(All<DeathTransition>(world).empty());
    }
    // An index missing from the table passes through the refusal branch, so this minimum keeps the
    // test from passing with few scenes built: 4 screens + 4 levels = 8.
    EXPECT_GE(built, 8) << "title, map, results, game over and the first four levels";
}

TEST(SceneIndex, TheBuildTableHoldsOnlyIndicesTheGameNames) {
    std::set<int> named;
    for (const Named& n : EveryNamedIndex()) named.insert(n.index);
    // JSON object keys are strings, so each index is converted back to a number before the lookup.
    for (const auto& [index, file] : LoadJsonAsset("project.json").at("build").items())
        EXPECT_TRUE(named.count(std::stoi(index))) << file << " at " << index << " is never loaded";
}

// Levels are numbered in two ways, levelId on the map and levelIndex in GameInfo, and both must
// lead to the same scene.
TEST(SceneIndex, EachWorldMapLevelOpensTheLevelThatCarriesItsNumber) {
    Engine map(EngineOptions{.headless = true});
    map.world().LoadSceneNow(SceneIndex::kWorldMap);
    int checked = 0;
    for (const WorldMapLevel* level : All<WorldMapLevel>(map.world())) {
        const int scene = SceneIndex::OfLevelId(level->levelId);
        if (!map.world().HasScene(scene)) continue;
        SCOPED_TRACE("levelId " + std::to_string(level->levelId));
        // The loop holds pointers into the map's world, so the level is loaded in a second engine
        // that leaves those objects alone.
        Engine engine(EngineOptions{.headless = true});
        engine.world().LoadSceneNow(scene);
        std::vector<GameInfo*> tallies = All<GameInfo>(engine.world());
        ASSERT_EQ(tallies.size(), 1u);
        // The game-over screen restarts a level by its levelIndex: the same scene again.
        EXPECT_EQ(SceneIndex::OfLevel(tallies[0]->levelIndex), scene);
        ++checked;
    }
    // Levels not in the build are skipped above, so the test must also show that enough were
    // compared.
    EXPECT_GE(checked, 4);
}

TEST(SceneIndex, EveryLevelIsBuiltOnTheLevelBase) {
    for (int n = 0; n < SceneIndex::kLevelCount; ++n) {
        const std::string key = std::to_string(SceneIndex::OfLevel(n));
        const nlohmann::json& build = LoadJsonAsset("project.json").at("build");
        // Besides skipping levels not built yet, this guards the lookup below: operator[] on a
        // const json requires the key to exist.
        if (!build.contains(key)) continue;
        const std::string file = build[key].get<std::string>();
        // A level with no base key gets the fallback and fails the comparison with its file name,
        // instead of throwing.
        EXPECT_EQ(LoadJsonAsset(file).value("base", ""), "scenes/level_base.json") << file;
    }
}

}  // namespace
}  // namespace nb
