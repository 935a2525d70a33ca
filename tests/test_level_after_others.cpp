// A level plays the same whatever the game ran before it in the same process: its replay from
// the level's start leaves the state it leaves when the level is the first scene of a fresh
// game, so a full run entered through the map after other levels reaches the same end.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "TempDataDir.h"
#include "app/GameSetup.h"
#include "common/SceneIndex.h"
#include "level/Coin.h"
#include "menu/PauseMenu.h"
#include "platform/Asset.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Replay.h"
#include "platform/World.h"

namespace nb::test {
namespace {

constexpr int kSugarHills = SceneIndex::OfLevel(1);
// Past Sugar Hills' first coins and jumps and the sweet shifters' first leap.
constexpr long kFrames = 420;

/// Sugar Hills' full run for its first frames, counted from the frame the level comes in (it
/// is asked for here unless a load is on its way), and what the game then holds, less what is
/// meant to carry over from earlier scenes: the frame count, the music player kept across
/// loads, and the coin chain's pitch (a first coin soon after the last coin of the scene
/// before goes on with its chain).
nlohmann::json PlayedState(Engine& engine) {
    World& world = engine.world();
    if (!world.HasPendingLoad()) world.LoadScene(kSugarHills);
    const int loads = world.sceneLoads();
    Replay run = Replay::Load(
        (std::filesystem::path(AssetRoot()).parent_path() / "tests/replays/sugar_hills_full.txt")
            .string());
    long frame = 0;
    for (int i = 0; i <= kFrames && frame < kFrames; ++i)
        engine.Frame([&] {
            if (frame > 0 || world.sceneLoads() != loads) run.Apply(world, engine.input(), frame++);
        });
    EXPECT_EQ(world.activeSceneIndex(), kSugarHills);
    nlohmann::json state = nlohmann::json::parse(DumpState(world));
    state.erase("frame");
    nlohmann::json& objects = state["objects"];
    for (auto o = objects.begin(); o != objects.end();) {
        const std::string path = (*o)["path"];
        if (path == "/Music") {
            o = objects.erase(o);
            continue;
        }
        if (path == "/PickupEffects/CoinSound")
            for (auto& c : (*o)["components"]) c.erase("pitch");
        ++o;
    }
    return state;
}

/// The paths of the objects whose state differs.
std::string Differing(const nlohmann::json& a, const nlohmann::json& b) {
    const nlohmann::json &x = a["objects"], &y = b["objects"];
    if (x.size() != y.size()) return "other objects";
    std::string out;
    for (size_t i = 0; i < x.size(); ++i)
        if (x[i] != y[i]) out += x[i]["path"].get<std::string>() + " ";
    return out;
}

struct Earlier {
    const char* name;
    std::function<void(Engine&)> play;
};

void RunFor(Engine& engine, int scene, int frames) {
    engine.world().LoadSceneNow(scene);
    for (int i = 0; i < frames; ++i) engine.Frame();
}

TEST(LevelAfterOthers, SugarHillsPlaysAsInAFreshGameAfterAnyEarlierScene) {
    TempDataDir data;
    auto play = [](const std::function<void(Engine&)>& before) {
        Coin::lastPickupTime = 0;  // as a new process starts it
        Engine engine(EngineOptions{.headless = true, .dt = 1.0f / 60.0f, .seed = 1});
        BindGameControls(engine.input());
        if (before) before(engine);
        return PlayedState(engine);
    };
    const nlohmann::json alone = play({});
    const Earlier cases[] = {
        {"after the title's demo", [](Engine& e) { RunFor(e, SceneIndex::kTitle, 300); }},
        {"after the world map", [](Engine& e) { RunFor(e, SceneIndex::kWorldMap, 100); }},
        // Its first coins, sparkles and jumps; the finger running right lifts, and the pause
        // menu's retry.
        {"retried",
         [](Engine& e) {
             PlayedState(e);
             e.Frame([&] { e.input().InjectTouch(1, TouchPhase::Ended, {0.75f, 0.15f}); });
             e.world().FindPath(nullptr, "/PauseMenu")->GetComponent<PauseMenu>()->Retry();
         }},
    };
    for (const Earlier& c : cases) {
        SCOPED_TRACE(c.name);
        const nlohmann::json after = play(c.play);
        EXPECT_TRUE(after == alone) << Differing(after, alone);
    }
}

}  // namespace
}  // namespace nb::test
