// Scenes built on a base scene: the base's objects with the scene's own at the base's insert,
// the scene's override setting the base's objects, and bad bases named in one line.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/DataJson.h"
#include "platform/Reflect.h"
#include "platform/Register.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"

namespace nb {

// Builds scenes from JSON text on top of a base file and checks either the finished world or the
// error that BuildScene throws. The probe carries a plain number and an object reference, so a
// test can tell which layer set a value and whether a link across the layers was resolved. The
// fixture writes base files to a temporary folder, puts their path into the scene text, and the
// tests then look probes up by object path. One test covers a full merge, the other runs a table
// of bad inputs through a single world.
class BaseSceneProbe : public Component {
    NB_COMPONENT(BaseSceneProbe)
public:
    int value = 0;
    Ref<GameObject> target;
};

// The registered names are the keys that scene and override text use. The bad override of 'speed'
// relies on no field being registered under that name.
NB_REGISTER(BaseSceneProbe, Component) {
    t.Field("value", &BaseSceneProbe::value);
    t.Field("target", &BaseSceneProbe::target);
}

namespace {

namespace fs = std::filesystem;

/// Writes base files into a folder of its own; the scene names them by absolute path.
class SceneBase : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the XXXXXX in place, so it needs a writable string, and dir_ may be
        // taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "nibbet-base-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data())) << "no temporary folder";
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Write(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed to a scene.
        std::ofstream(p) << text;
        return p.string();
    }
    /// `text` with every BASE replaced by `base`.
    static nlohmann::json Scene(std::string text, const std::string& base) {
        // The search restarts at the front after each replacement, so `base` must not contain BASE
        // itself. It goes in unescaped, so it must also be valid inside a JSON string.
        for (size_t at; (at = text.find("BASE")) != std::string::npos;) text.replace(at, 4, base);
        return nlohmann::json::parse(text);
    }
    BaseSceneProbe* Probe(const char* path) {
        GameObject* o = world.FindPath(nullptr, path);
        return o ? o->GetComponent<BaseSceneProbe>() : nullptr;
    }

    // Each test gets a fresh fixture and so an empty world, but the cases within one test share
    // it.
    World world;

private:
    fs::path dir_;
};

// The insert sits between two objects so that the order of the roots shows where the scene's own
// objects went. First points at /Own, which only the scene supplies, so that link can't be
// resolved from the base alone.
constexpr const char* kBase = R"({"objects": [
    {"name": "First", "components": [{"type": "BaseSceneProbe", "value": 1, "target": "/Own"}]},
    {"insert": "objects"},
    {"name": "Last", "components": [{"type": "BaseSceneProbe", "value": 2, "target": "/First"}],
     "children": [{"name": "Child", "components": [{"type": "BaseSceneProbe", "value": 3}]}]}
]})";

TEST_F(SceneBase, OwnObjectsGoAtTheInsertAndTheOverrideSetsTheBase) {
    const std::string base = Write("base.json", kBase);
    BuildScene(world,
               Scene(R"({"base": "BASE",
        "override": {"/First:BaseSceneProbe": {"value": 10},
                     "/Last": {"position": [3, 4]},
                     "/Last/Child:BaseSceneProbe": {"value": 30, "target": "/Own"}},
        "objects": [{"name": "Own", "components": [
            {"type": "BaseSceneProbe", "value": 5, "target": "/Last/Child"}]}]})",
                     base),
               "scenes/level.json");
    // Own comes second although the scene adds it to a finished base: it takes the insert's place,
    // and the insert itself leaves no object.
    std::vector<std::string> order;
    for (Transform* root : world.roots()) order.push_back(root->gameObject()->name);
    EXPECT_EQ(order, (std::vector<std::string>{"First", "Own", "Last"}));

    EXPECT_EQ(Probe("/First")->value, 10);
    EXPECT_EQ(Probe("/Last")->value, 2) << "what the override leaves is the base's";
    EXPECT_EQ(Probe("/Last/Child")->value, 30);
    EXPECT_FLOAT_EQ(world.FindPath(nullptr, "/Last")->transform().position().x, 3);
    // References run both ways across the insert, and the override's own resolve too.
    EXPECT_EQ(Probe("/First")->target, world.FindPath(nullptr, "/Own"));
    EXPECT_EQ(Probe("/Own")->target, world.FindPath(nullptr, "/Last/Child"));
    // The base gives Child no target, so this link comes from the override alone.
    EXPECT_EQ(Probe("/Last/Child")->target, world.FindPath(nullptr, "/Own"));
    EXPECT_TRUE(world.FindPath(nullptr, "/Own")->activeInHierarchy());
}

// Each case must throw a DataError that starts with the file at fault, which is the base for
// errors inside it and the scene for the rest.
TEST_F(SceneBase, BadBasesAndOverridesNameTheFileAndTheProblemAndLeaveNothingBehind) {
    const std::string base = Write("base.json", kBase);
    const std::string noInsert = Write("no_insert.json", R"({"objects": [{"name": "A"}]})");
    const std::string twoInserts =
        Write("two.json", R"({"objects": [{"insert": "objects"}, {"insert": "objects"}]})");
    // This base has a proper insert, so naming a base of its own is the only reason left to refuse
    // it.
    const std::string chained =
        Write("chained.json",
              Scene(R"({"base": "BASE", "objects": [{"insert": "objects"}]})", base).dump());
    const std::string badInsert = Write("bad_insert.json", R"({"objects": [{"insert": "x"}]})");
    // The insert is valid here too, so the unknown component is what fails, and the message must
    // name this file rather than the scene that uses it.
    const std::string badNode =
        Write("bad_node.json",
              R"({"objects": [{"components": [{"type": "Nope"}]}, {"insert": "objects"}]})");
    struct Case {
        std::string scene;
        std::string file;  // the file the message names
        const char* message;
    } cases[] = {
        {R"({"base": "does/not/exist.json", "objects": []})", "scenes/level.json",
         "does/not/exist.json: cannot open"},
        {R"({"base": 3, "objects": []})", "scenes/level.json", "'base' must be a path"},
        {R"({"base": ")" + noInsert + R"(", "objects": []})", noInsert, "one {\"insert\""},
        {R"({"base": ")" + twoInserts + R"(", "objects": []})", twoInserts, "one {\"insert\""},
        {R"({"base": ")" + chained + R"(", "objects": []})", chained, "cannot itself name a base"},
        {R"({"base": ")" + badInsert + R"(", "objects": []})", badInsert, "'insert' must be"},
        {R"({"base": ")" + badNode + R"(", "objects": []})", badNode, "unknown component type"},
        {R"({"base": "BASE", "override": {"/Nobody": {"active": false}}, "objects": []})",
         "scenes/level.json", "no object '/Nobody'"},
        {R"({"base": "BASE", "override": {"First:BaseSceneProbe": {"value": 1}}, "objects": []})",
         "scenes/level.json", "path from the top"},
        {R"({"base": "BASE", "override": {"/First:BaseSceneProbe": {"speed": 1}}, "objects": []})",
         "scenes/level.json", "no field 'speed'"},
        {R"({"base": "BASE", "override": {"/Last/Nope": {"active": false}}, "objects": []})",
         "scenes/level.json", "no object 'Nope'"},
        {R"({"base": "BASE", "objects": [{"components": [{"type": "Nope"}]}]})",
         "scenes/level.json", "unknown component type 'Nope'"},
        {R"({"override": {"/First": {"active": false}}, "objects": []})", "scenes/level.json",
         "needs a 'base'"},
        {R"({"objects": [{"insert": "objects"}]})", "scenes/level.json", "belongs in a base"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        try {
            BuildScene(world, Scene(c.scene, base), "scenes/level.json");
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            const std::string what = e.what();
            // With a start position of 0, rfind can match only at the front, so 0 means the
            // message begins with the file name and npos that it doesn't.
            EXPECT_EQ(what.rfind(c.file + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
        // A case that fails halfway, such as an unknown component after valid base objects, must
        // not leave those objects for the next case.
        EXPECT_TRUE(world.roots().empty());
    }
}

}  // namespace
}  // namespace nb
