// The game's own scene changes leave no reference to a removed object behind: the state dump
// (every field of every component) is written after each change and while the next scene
// runs, and the objects kept across loads read their fields in play.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TempDataDir.h"
#include "app/GameSetup.h"
#include "level/GameInfo.h"
#include "player/PlayerDamaged.h"
#include "platform/Asset.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Reflect.h"
#include "platform/Replay.h"
#include "platform/World.h"
#include "worldmap/save/LevelDataFile.h"

namespace nb::test {
namespace {

constexpr int kMap = 1, kResults = 2, kGameOver = 3, kSugarHills = 5;

class SceneChangeState : public ::testing::Test {
protected:
    SceneChangeState() : engine(EngineOptions{.headless = true, .dt = 1.0f / 60.0f, .seed = 1}) {
        BindGameControls(engine.input());
    }
    World& world() { return engine.world(); }

    /// Writes the whole state as --dump-state does (a freed object in a field would be read
    /// here: a crash, or an error under the address sanitizer).
    void Dump(const char* when) {
        SCOPED_TRACE(when);
        const nlohmann::json state = nlohmann::json::parse(DumpState(world()));
        EXPECT_EQ(state["buildIndex"], world().activeSceneIndex());
        EXPECT_FALSE(state["objects"].empty());
    }
    /// Runs frames, feeding `steps` (replay lines, frames counted from here) and calling `each`
    /// at the same point of the frame, until scene `target` has run `settle` frames; dumps the
    /// state on every change of scene and every 200 frames.
    bool PlayUntil(int target, Replay steps, long limit, int settle = 60,
                   const std::function<void()>& each = {}) {
        int scene = world().activeSceneIndex();
        int inTarget = 0;
        for (long frame = 0; frame < limit; ++frame) {
            engine.Frame([&] {
                steps.Apply(world(), engine.input(), frame);
                // A new scene is built here, its first frame yet to run.
                if (world().activeSceneIndex() != scene) Dump("scene built");
                if (each) each();
            });
            const int now = world().activeSceneIndex();
            if (now != scene || frame % 200 == 0) Dump(now != scene ? "first frame" : "in play");
            scene = now;
            if (now == target && ++inTarget == settle) {
                Dump("settled");
                return true;
            }
        }
        return false;
    }
    static Replay Steps(const std::string& lines) { return Replay::Parse(lines, "steps"); }
    /// The fields of the kept tally that point into the level's HUD.
    void ExpectTallyLostTheHud() {
        GameObject* main = world().Find("MainGame");
        ASSERT_NE(main, nullptr);
        const GameInfo* info = main->GetComponent<GameInfo>();
        EXPECT_EQ(info->infoBarOne, nullptr);
        EXPECT_EQ(info->infoBarLayout, nullptr);
        EXPECT_EQ(info->exit, nullptr);
        for (const auto& image : info->infoBarOneImages) EXPECT_EQ(image, nullptr);
    }

    TempDataDir data;
    Engine engine;
};

TEST_F(SceneChangeState, DeathThenGameOverThenRetry) {
    world().LoadSceneNow(kSugarHills);
    Dump("level start");
    // The hero's last point goes; its death plays as after a hit.
    int frame = 0;
    ASSERT_TRUE(PlayUntil(kGameOver, Steps("10 set /Hero PlayerHealth health 0\n"), 1200, 60, [&] {
        if (++frame != 20) return;
        Component* damaged = world().FindPath(nullptr, "/Hero")->GetComponent<PlayerDamaged>();
        damaged->Type().FindOp("PlayerDeath")->call(*damaged);
    }));
    ExpectTallyLostTheHud();
    ASSERT_TRUE(PlayUntil(kSugarHills, Steps("0 click 0.5 0.5\n"), 600));
    EXPECT_NE(world().FindPath(nullptr, "/Hero"), nullptr);
}

TEST_F(SceneChangeState, MapThenLevelThenExitThenResultsThenMap) {
    // Molar Meadow done, so the map starts on Sugar Hills.
    std::vector<LevelStars> played(10);
    played[0].starLevelComplete = true;
    ASSERT_TRUE(WriteLevelData(played));
    world().LoadSceneNow(kMap);
    Dump("map start");
    ASSERT_TRUE(
        PlayUntil(kSugarHills, Steps("5 down 0 0.875 0.133\n6 up 0 0.875 0.133\n"), 300, 1));
    // The level's replay counts frames from the frame after the level came in.
    Replay level = Replay::Load(
        (std::filesystem::path(AssetRoot()).parent_path() / "tests/replays/sugar_hills_full.txt")
            .string());
    bool tallyChecked = false;
    ASSERT_TRUE(PlayUntil(kMap, std::move(level), 20000, 60, [&] {
        if (!tallyChecked && world().activeSceneIndex() == kResults) {
            tallyChecked = true;
            ExpectTallyLostTheHud();
        }
    }));
    EXPECT_TRUE(tallyChecked);
}

}  // namespace
}  // namespace nb::test
