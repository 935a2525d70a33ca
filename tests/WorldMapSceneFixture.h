#pragma once
// The game's own world map scene in the real game loop, with a data folder of its own: the
// map's controls as a player uses them and what the map shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "TempDataDir.h"
#include "app/GameSetup.h"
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
    int StarTotal() {
        return world().Find("WorldMap")->GetComponent<WorldMapLevelManager>()->StarCount();
    }

    TempDataDir data;
    std::unique_ptr<Engine> game;
};

}  // namespace nb::test
