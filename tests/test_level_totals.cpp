// Every level of the build table tallies what it holds: the totals on its GameInfo are the
// coins, baby teeth and kill-counting enemies placed in it, or the results' stars could never
// be earned. Objects switched off at the start (level sections, cages) count too.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "level/BabyTeeth.h"
#include "level/BabyTeethCollectHack.h"
#include "level/Coin.h"
#include "level/GameInfo.h"
#include "platform/Engine.h"
#include "platform/DataJson.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"

namespace nb {
namespace {

/// The components whose beating counts a kill (the gumball machine counts its own).
constexpr std::string_view kKillCounting[] = {
    "LollipopDeath", "SweetShifterHurt", "FlyingSaucerHurt", "GumballMachine", "GummyBearBoss"};

struct Placed {
    int coins = 0, teeth = 0, mobs = 0;
    /// Tagged pickups that no pickup component would take (scene faults), by path.
    std::vector<std::string> strays;
};

Placed CountPlaced(const World& world) {
    std::vector<GameObject*> all;
    world.AllObjects(all);
    Placed placed;
    for (GameObject* o : all) {
        if (o->CompareTag("Coin")) {
            if (o->GetComponent<Coin>())
                ++placed.coins;
            else
                placed.strays.push_back(world.PathOf(o));
        }
        if (o->CompareTag("BabyTeeth")) {
            // A group pickup takes teeth that are placed (and counted) on their own.
            if (o->GetComponent<BabyTeeth>())
                ++placed.teeth;
            else if (!o->GetComponent<BabyTeethCollectHack>())
                placed.strays.push_back(world.PathOf(o));
        }
        for (const auto& c : o->components())
            for (std::string_view type : kKillCounting)
                if (c->Type().name == type) ++placed.mobs;
    }
    return placed;
}

/// The level tallies of the world (title-screen ones only start music).
std::vector<GameInfo*> LevelTallies(const World& world) {
    std::vector<GameObject*> all;
    world.AllObjects(all);
    std::vector<GameInfo*> out;
    for (GameObject* o : all)
        if (auto* info = o->GetComponent<GameInfo>(); info && !info->titleScreen)
            out.push_back(info);
    return out;
}

TEST(LevelTotals, EveryLevelsTotalsAreWhatItHolds) {
    const nlohmann::json& project = LoadJsonAsset("project.json");
    int levels = 0;
    for (const auto& [index, file] : project.at("build").items()) {
        SCOPED_TRACE(file.get<std::string>());
        Engine engine(EngineOptions{.headless = true});
        try {
            engine.world().LoadSceneNow(std::stoi(index));
        } catch (const DataError& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        const std::vector<GameInfo*> tallies = LevelTallies(engine.world());
        if (tallies.empty()) continue;  // not a level
        ASSERT_EQ(tallies.size(), 1u) << "one tally per level";
        ++levels;
        const GameInfo& info = *tallies[0];
        const Placed placed = CountPlaced(engine.world());
        EXPECT_EQ(info.totalCoinCount, placed.coins) << "coins placed";
        EXPECT_EQ(info.totalBabyTeethCount, placed.teeth) << "baby teeth placed";
        EXPECT_EQ(info.totalMobCount, placed.mobs) << "kill-counting enemies placed";
        for (int total : {info.totalCoinCount, info.totalBabyTeethCount, info.totalMobCount})
            EXPECT_LT(total, 100) << "the bars hold two digits";
        EXPECT_TRUE(placed.strays.empty())
            << "tagged without a pickup to take: " << testing::PrintToString(placed.strays);
    }
    EXPECT_GE(levels, 1) << "the build table has no level to check";
}

TEST(LevelTotals, TheCountTakesSwitchedOffObjectsAndOnlyWhatCountsAKill) {
    Engine engine(EngineOptions{.headless = true});
    BuildScene(engine.world(), nlohmann::json::parse(R"({"objects": [
      {"name": "Coin", "tag": "Coin", "components": [{"type": "Coin"}]},
      {"name": "Section", "active": false, "children": [
        {"name": "Coin", "tag": "Coin", "components": [{"type": "Coin"}]},
        {"name": "Tooth", "tag": "BabyTeeth", "components": [{"type": "BabyTeeth"}]},
        {"name": "Lollipop", "components": [{"type": "LollipopDeath"}]}]},
      {"name": "Group", "tag": "BabyTeeth", "components": [{"type": "BabyTeethCollectHack"}]},
      {"name": "Shifters", "children": [
        {"name": "Shifter", "components": [{"type": "SweetShifterHurt"}]},
        {"name": "Shifter", "components": [{"type": "SweetShifterHurt"}]}]},
      {"name": "Saucer", "components": [{"type": "FlyingSaucerHurt"}]},
      {"name": "Machine", "components": [{"type": "SpriteRenderer"}, {"type": "Animator"},
                                          {"type": "GumballMachine"}],
       "children": [{"name": "Ready"}, {"name": "Flying"}]},
      {"name": "Gumball", "components": [{"type": "GumballMachineProjectile"}]},
      {"name": "Dummy", "components": [{"type": "TrainingTarget"}]},
      {"name": "Painted", "tag": "Coin"}]})"),
               "count fixture");
    const Placed placed = CountPlaced(engine.world());
    EXPECT_EQ(placed.coins, 2);
    EXPECT_EQ(placed.teeth, 1);
    EXPECT_EQ(placed.mobs, 5);
    EXPECT_EQ(placed.strays, std::vector<std::string>{"/Painted"});
}

}  // namespace
}  // namespace nb
