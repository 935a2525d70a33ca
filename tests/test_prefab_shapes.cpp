// Components that take their object's children by place (the gumball machine's pools, the
// hero's sprite and attack pieces) or other components of their object (the hero's body and
// input) are checked when a prefab is built: one that lacks them is a data error that names
// the prefab instead of a null dereference in play. (Every scene of
// the build table, and so every prefab the game uses, is built by the scene index tests.)
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "PlayerSceneFixture.h"
#include "TempDataDir.h"
#include "platform/Asset.h"
#include "platform/DataError.h"
#include "platform/SceneLoader.h"

namespace nb::test {
namespace {

class PrefabShapes : public PlayerSceneFixture {};

// Keeps only the first `keep` children of the first object in `node` that carries a
// component of `type`.
bool CutChildrenOf(nlohmann::json& node, const std::string& type, size_t keep) {
    for (const auto& c : node.value("components", nlohmann::json::array()))
        if (c.value("type", "") == type && node.contains("children")) {
            auto& children = node["children"];
            children.erase(children.begin() + std::min(keep, children.size()), children.end());
            return true;
        }
    if (node.contains("children"))
        for (auto& child : node["children"])
            if (CutChildrenOf(child, type, keep)) return true;
    return false;
}

TEST_F(PrefabShapes, APrefabMissingAChildItsComponentTakesIsADataErrorNamingThePrefab) {
    struct Case {
        const char* prefab;
        const char* component;
        size_t keep;  // children left, one short of what the component takes
    } cases[] = {
        {"prefabs/GumballMachine.json", "GumballMachine", 1},
        {"prefabs/Hero.json", "PlayerState", 1},
        {"prefabs/ToothPasteDispenser.json", "HealthUp", 0},
    };
    TempDataDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        nlohmann::json data = nlohmann::json::parse(std::ifstream(AssetPath(c.prefab)));
        ASSERT_TRUE(CutChildrenOf(data, c.component, c.keep));
        // A name of its own: built prefabs are kept by path.
        const std::string broken = dir.File(std::string("/broken_") + c.component + ".json");
        std::ofstream(broken) << data.dump();
        try {
            Instantiate(world, broken, 0, 0);
            ADD_FAILURE() << "built without its child";
        } catch (const DataError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(broken), std::string::npos) << message;
            EXPECT_NE(message.find(c.component), std::string::npos) << message;
        }
    }
}

TEST_F(PrefabShapes, AComponentTakenFromTheSameObjectMissingIsADataErrorNamingBoth) {
    struct Case {
        const char* prefab;
        const char* removed;
        const char* needing;
    } cases[] = {
        {"prefabs/Hero.json", "PlayerMobileInput", "PlatformPlayerController"},
        {"prefabs/Hero.json", "Rigidbody2D", "PlatformCollisionDectection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefab) + " without " + c.removed);
        const nlohmann::json scene = {
            {"objects", {{{"prefab", c.prefab}, {"removeComponents", {c.removed}}}}}};
        try {
            BuildScene(world, scene, "shapes.json");
            ADD_FAILURE() << "built without its " << c.removed;
        } catch (const DataError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("shapes.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.needing), std::string::npos) << message;
            EXPECT_NE(message.find(c.removed), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace nb::test
