// References between objects: once their target is freed (removed now, at the end of the frame,
// or with its scene) they read as empty and are written as null, never as a freed address.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Reflect.h"
#include "platform/Register.h"
#include "platform/World.h"

namespace nb {

// Checks what a Ref reads as, and is written as, once its target has been freed. RefHolder has
// references to an object, a transform and a component, plus a list of them, and registering the
// fields lets scene files fill them and Written dump them. RefTest frees targets by direct
// removal, either at once or at the end of the frame. RefSceneTest frees them by loading a second
// scene while one object is kept, and then removes the kept object too.
class RefHolder : public Component {
    NB_COMPONENT(RefHolder)
public:
    Ref<GameObject> object;
    Ref<Transform> place;
    Ref<RefHolder> peer;
    std::vector<Ref<RefHolder>> group;
};

// These names are the keys used in the scene files and in the expected dumps below, so a renamed
// field has to change in all three places.
NB_REGISTER(RefHolder, Component) {
    t.Field("object", &RefHolder::object);
    t.Field("place", &RefHolder::place);
    t.Field("peer", &RefHolder::peer);
    t.Field("group", &RefHolder::group);
}

namespace {

namespace fs = std::filesystem;

/// Every field of the holder as the state dump writes it.
nlohmann::json Written(const RefHolder& h) {
    nlohmann::json out;
    std::vector<const FieldInfo*> fields;
    h.Type().AllFields(fields);
    // out[f->name] adds a null entry and passes it by reference, so write fills it in place.
    for (const FieldInfo* f : fields) f->write(h, out[f->name]);
    return out;
}

struct RefTest : ::testing::Test {
    World world;
    // Objects made here are not active yet: the tests pass the root objects to world.Activate
    // themselves.
    RefHolder* Make(const std::string& name, Transform* parent = nullptr) {
        return world.CreateObject(name, parent)->AddComponent<RefHolder>();
    }
};

struct Removal {
    const char* name;
    std::function<void(World&, GameObject*)> remove;
    bool atFrameEnd;  // the target stays readable until the frame's removals
};

TEST_F(RefTest, EveryKindOfReferenceReadsEmptyOnceItsTargetIsFreed) {
    const Removal removals[] = {
        {"DestroyImmediate", [](World& w, GameObject* o) { w.DestroyImmediate(o); }, false},
        {"Destroy", [](World& w, GameObject* o) { w.Destroy(o); }, true},
    };
    for (const Removal& r : removals) {
        SCOPED_TRACE(r.name);
        RefHolder* holder = Make("Holder");
        RefHolder* target = Make("Target");
        // The child hangs under the target, so freeing the target has to empty the references to
        // the child as well.
        RefHolder* child = Make("Child", &target->transform());
        world.Activate({holder->gameObject(), target->gameObject()});
        holder->object = target->gameObject();
        holder->place = &child->transform();
        holder->peer = child;
        // The holder also refers to itself, which gives the list one entry that must survive.
        // Freed entries are not erased from the vector, so this one keeps index 2.
        holder->group = {target, child, holder};
        // Written once while the targets live, so the nulls expected later cannot come from
        // references that were never set.
        ASSERT_EQ(Written(*holder),
                  nlohmann::json::parse(R"({"object": "/Target", "place": "/Target/Child",
                      "peer": "/Target/Child", "group": ["/Target", "/Target/Child", "/Holder"]})"));

        r.remove(world, target->gameObject());
        if (r.atFrameEnd) {
            EXPECT_EQ(holder->object, target->gameObject());
            EXPECT_EQ(holder->peer, child);
            // Carries out the pending removals directly, so no frame has to run.
            world.FlushDestroyed();
        }
        EXPECT_EQ(holder->object, nullptr);
        EXPECT_EQ(holder->place, nullptr);
        EXPECT_EQ(holder->peer, nullptr);
        EXPECT_FALSE(holder->peer);
        EXPECT_EQ(holder->group[0], nullptr);
        EXPECT_EQ(holder->group[1], nullptr);
        EXPECT_EQ(holder->group[2], holder) << "a live target stays";
        EXPECT_EQ(Written(*holder),
                  nlohmann::json::parse(R"({"object": null, "place": null, "peer": null,
                                            "group": [null, null, "/Holder"]})"));
        // The next round creates objects with the same names, so the paths have to be free again.
        world.Clear();
    }
}

TEST_F(RefTest, AnObjectBuiltWhereAFreedOneWasDoesNotReviveItsReferences) {
    RefHolder* holder = Make("Holder");
    RefHolder* target = Make("Target");
    world.Activate({holder->gameObject(), target->gameObject()});
    holder->object = target->gameObject();
    holder->peer = target;
    world.DestroyImmediate(target->gameObject());
    // New objects take the freed slots (and often the freed memory).
    std::vector<GameObject*> fresh;
    // The new objects also share the old target's name, so a reference that looked its target up
    // again by path would be caught too.
    for (int i = 0; i < 8; ++i) fresh.push_back(Make("Target")->gameObject());
    world.Activate(fresh);
    EXPECT_EQ(holder->object, nullptr);
    EXPECT_EQ(holder->peer, nullptr);
    // An emptied reference can be set again and then follows its new target.
    holder->peer = fresh[0]->GetComponent<RefHolder>();
    EXPECT_EQ(holder->peer->gameObject(), fresh[0]);
}

/// Two scenes built from files; the first one's "MainGame" is kept across loads.
class RefSceneTest : public ::testing::Test {
protected:
    RefSceneTest() {
        std::string tmpl = (fs::temp_directory_path() / "nibbet-refs-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        auto write = [&](const char* name, const char* text) {
            fs::path file = dir / name;
            std::ofstream(file) << text;
            return file.string();
        };
        // Both scenes have a "/HUD/Bar", so a stale reference would have something wrong to find.
        // The second scene points at "/MainGame" but does not contain it, so that path can only
        // lead to the object kept from the first.
        world.SetBuildTable({{0, write("level.json", R"({"objects": [
                {"name": "MainGame", "components": [{"type": "RefHolder", "object": "/HUD",
                 "place": "/HUD/Bar", "peer": "/HUD/Bar", "group": ["/HUD/Bar", "/MainGame/Own"]}],
                 "children": [{"name": "Own", "components": [{"type": "RefHolder"}]}]},
                {"name": "HUD", "children": [{"name": "Bar", "components": [{"type": "RefHolder"}]}]}]})")},
                             {1, write("results.json", R"({"objects": [
                {"name": "HUD", "children": [{"name": "Bar", "components": [{"type": "RefHolder"}]}]},
                {"name": "Results", "components": [{"type": "RefHolder", "object": "/MainGame",
                 "peer": "/MainGame"}]}]})")}});
    }
    ~RefSceneTest() override {
        world.Clear();
        fs::remove_all(dir);
    }
    // Returns null both when the path leads nowhere and when the object there has no RefHolder.
    RefHolder* At(const char* path) {
        GameObject* o = world.FindPath(nullptr, path);
        return o ? o->GetComponent<RefHolder>() : nullptr;
    }

    fs::path dir;
    World world;
};

TEST_F(RefSceneTest, AKeptObjectsReferencesIntoAnUnloadedSceneReadEmpty) {
    world.LoadSceneNow(0);
    RefHolder* main = At("/MainGame");
    ASSERT_NE(main, nullptr);
    world.KeepOnLoad(main->gameObject());
    // The path in the file has become a reference to the live component before the scene changes;
    // without this check the empty reads below would prove nothing.
    ASSERT_EQ(main->peer, At("/HUD/Bar"));

    world.LoadSceneNow(1);
    // The second scene has no "MainGame", and the pointer is unchanged, so this is the same object
    // and not one built again.
    ASSERT_EQ(At("/MainGame"), main);
    // The new scene has its own "/HUD/Bar": the old references must not find it.
    EXPECT_EQ(main->object, nullptr);
    EXPECT_EQ(main->place, nullptr);
    EXPECT_EQ(main->peer, nullptr);
    EXPECT_EQ(main->group[0], nullptr);
    EXPECT_EQ(main->group[1], At("/MainGame/Own")) << "its own child went along";
    EXPECT_EQ(Written(*main), nlohmann::json::parse(R"({"object": null, "place": null,
        "peer": null, "group": [null, "/MainGame/Own"]})"));
    // The new scene reaches the kept object.
    EXPECT_EQ(At("/Results")->object, main->gameObject());
    EXPECT_EQ(At("/Results")->peer, main);

    // Removed in its turn, the kept object is gone for the scene that pointed at it.
    world.DestroyImmediate(main->gameObject());
    // Results itself is still alive and is found by its path; only its target has gone.
    EXPECT_EQ(At("/Results")->peer, nullptr);
    EXPECT_EQ(Written(*At("/Results"))["object"], nullptr);
}

}  // namespace
}  // namespace nb
