#pragma once
// The game's own world map scene in the real game loop, with a data folder of its own: the
// map's controls as a player uses them and what the map shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempDataDir.h"
#include "app/GameSetup.h"
#include "common/SceneIndex.h"
#include "common/Vec.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "worldmap/WorldMapLevel.h"
#include "worldmap/WorldMapLevelManager.h"
#include "worldmap/WorldMapNodeVisitor.h"
#include "worldmap/WorldMapStartLevel.h"

namespace nb::test {

class WorldMapScene : public ::testing::Test {
protected:
    WorldMapScene() { StartTheGame(); }

    /// A fresh start of the game on the same data folder, the running one closed first.
    void StartTheGame() {
        game.reset();
        game = std::make_unique<Engine>(
            EngineOptions{.headless = true, .dt = 1.0f / 60.0f, .seed = 1});
        BindGameControls(game->input());
        WorldMapStartLevel::buttonActive = false;
    }

    Engine& engine() { return *game; }

    World& world() { return engine().world(); }
    void Frames(int n, const std::function<void()>& inject = {}) {
        for (int i = 0; i < n; ++i) engine().Frame(i == 0 ? inject : std::function<void()>{});
    }
    template <class Done>
    bool FramesUntil(Done done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) engine().Frame();
        return done();
    }
    /// A finger down and up again on the screen.
    void Tap(Vec2 viewport) {
        Frames(1, [&] { engine().input().InjectTouch(0, TouchPhase::Began, viewport); });
        Frames(1, [&] { engine().input().InjectTouch(0, TouchPhase::Ended, viewport); });
    }
    void Key(const char* key) {
        Frames(1, [&] { engine().input().InjectKey(key, true); });
        Frames(1, [&] { engine().input().InjectKey(key, false); });
    }
    WorldMapLevel* Level(int index) {
        return world()
            .FindPath(nullptr, "/Graph/Level" + std::to_string(index))
            ->GetComponent<WorldMapLevel>();
    }
    WorldMapNodeVisitor* Avatar() {
        return world().FindPath(nullptr, "/Avatar")->GetComponent<WorldMapNodeVisitor>();
    }
    std::string Title() {
        GameObject* title = world().FindPath(nullptr, "/MapUI/Title");
        if (!title->activeInHierarchy()) return "";
        return world().FindPath(nullptr, "/MapUI/Title/Label")->GetComponent<Text>()->text;
    }
    /// The arrow key whose neighbour of the avatar's node lies on the way to `next`, or null.
    const char* KeyToward(const WorldMapLevel* next) {
        constexpr std::pair<WorldMapDirection, const char*> kKeys[] = {
            {WorldMapDirection::UP, "up"},
            {WorldMapDirection::DOWN, "down"},
            {WorldMapDirection::LEFT, "left"},
            {WorldMapDirection::RIGHT, "right"}};
        for (auto [direction, key] : kKeys) {
            const WorldMapNode* n = Avatar()->currentNode->Neighbour(direction);
            if (n &&
                (n == next->levelNode || std::find(next->pathNodes.begin(), next->pathNodes.end(),
                                                   n) != next->pathNodes.end()))
                return key;
        }
        return nullptr;
    }
    /// PLAY on the title once its menu shows, then the wipe to the map and its first frames.
    void PlayFromTheTitle() {
        GameObject* play = world().FindPath(nullptr, "/Menu/Buttons/Play");
        ASSERT_TRUE(play);
        Frames(1);  // the menu hides its buttons as it starts
        ASSERT_TRUE(FramesUntil([&] { return play->activeInHierarchy(); }, 5 * 60));
        Key("return");
        ASSERT_TRUE(FramesUntil([&] { return world().activeSceneIndex() == SceneIndex::kWorldMap; },
                                10 * 60));
        Frames(5);
    }
    /// Walks the avatar to the level's node by the map's arrow keys, a node at a time.
    void WalkTo(int levelIndex) {
        const WorldMapLevel* level = Level(levelIndex);
        for (int presses = 0; presses < 8 && Avatar()->currentNode != level->levelNode; ++presses) {
            const char* key = KeyToward(level);
            ASSERT_TRUE(key) << "no way on toward level " << levelIndex;
            Key(key);
            FramesUntil([&] { return !Avatar()->IsWalking(); }, 20 * 60);
        }
        ASSERT_EQ(Avatar()->currentNode, level->levelNode) << "level " << levelIndex;
        Frames(2);
    }
    struct SceneVisit {
        int scene;
        float seconds;  // how long it stayed before the next one came
    };
    /// With nobody touching anything, the scenes from the running one until `last` comes (or a
    /// minute has passed), each with how long it stayed.
    std::vector<SceneVisit> SceneRoad(int last) {
        std::vector<SceneVisit> road{{world().activeSceneIndex(), 0}};
        for (int n = 0; n < 60 * 60 && road.back().scene != last; ++n) {
            engine().Frame();
            road.back().seconds += 1.0f / 60.0f;
            if (world().activeSceneIndex() != road.back().scene)
                road.push_back({world().activeSceneIndex(), 0});
        }
        return road;
    }
    int StarTotal() {
        return world().Find("WorldMap")->GetComponent<WorldMapLevelManager>()->StarCount();
    }

    TempDataDir data;
    std::unique_ptr<Engine> game;
};

}  // namespace nb::test
