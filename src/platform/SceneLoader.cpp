/*
 * Turns JSON descriptions into live objects in a World. BuildScene and Instantiate both go through
 * BuildNode, which calls itself for prefabs, tile map nodes and children and reads properties and
 * component fields on the way. A BuildContext goes with each source: it names the source in errors
 * and holds work put off until the objects exist, which RunDeferred carries out. Activation comes
 * last, once references are settled. Parsed files and layer names live in function statics shared
 * by all builds.
 */
#include "platform/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Component.h"
#include "platform/DataJson.h"
#include "platform/Reflect.h"
#include "platform/Tilemap.h"
#include "platform/World.h"

namespace nb {
namespace {
using json = nlohmann::json;

std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}

// A key that is absent leaves that part of the transform as it was, so a prefab instance or an
// override changes only what it names.
void ReadTransform(GameObject* o, const json& node, BuildContext& ctx) {
    Transform& t = o->transform();
    if (auto it = node.find("position"); it != node.end()) {
        if (!it->is_array() || it->size() < 2) ctx.Fail("'position' must be [x, y] or [x, y, z]");
        t.SetLocalPosition({ReadFloatAt(*it, 0, ctx, 0), ReadFloatAt(*it, 1, ctx, 0),
                            ReadFloatAt(*it, 2, ctx, 0)});
    }
    if (auto it = node.find("rotation"); it != node.end()) {
        if (it->is_number())
            t.SetLocalEulerAngles({0, 0, it->get<float>()});
        else if (it->is_array())
            t.SetLocalEulerAngles({ReadFloatAt(*it, 0, ctx, 0), ReadFloatAt(*it, 1, ctx, 0),
                                   ReadFloatAt(*it, 2, ctx, 0)});
        else
            ctx.Fail("'rotation' must be degrees or [x, y, z]");
    }
    if (auto it = node.find("scale"); it != node.end()) {
        if (!it->is_array() || it->size() < 2) ctx.Fail("'scale' must be [x, y]");
        t.SetLocalScale({ReadFloatAt(*it, 0, ctx, 1), ReadFloatAt(*it, 1, ctx, 1),
                         ReadFloatAt(*it, 2, ctx, 1)});
    }
}

// Serves new objects, prefab instances and object overrides alike, so it must not reset anything
// the node leaves out.
void ReadObjectProperties(GameObject* o, const json& node, BuildContext& ctx) {
    if (auto it = node.find("name"); it != node.end()) {
        if (!it->is_string()) ctx.Fail("'name' must be a string");
        o->name = it->get<std::string>();
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (!it->is_string()) ctx.Fail("'tag' must be a string");
        o->tag = it->get<std::string>();
    }
    if (auto it = node.find("layer"); it != node.end()) {
        if (!it->is_string()) ctx.Fail("'layer' must be a layer name");
        int layer = LayerFromName(it->get<std::string>());
        if (layer < 0) ctx.Fail("unknown layer '" + it->get<std::string>() + "'");
        o->layer = layer;
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (!it->is_boolean()) ctx.Fail("'active' must be true or false");
        o->SetActive(it->get<bool>());
    }
    ReadTransform(o, node, ctx);
}

// Takes the whole component node or an override's value; "type" is skipped because AddComponents
// has already used it to choose the class, and "enabled" is handled here because it is not looked
// up as a registered field.
void ReadFields(Component& c, const json& fields, BuildContext& ctx) {
    const TypeInfo& type = c.Type();
    for (auto& [key, value] : fields.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
            if (!value.is_boolean()) ctx.Fail(type.name + ".enabled must be true or false");
            c.SetEnabled(value.get<bool>());
            continue;
        }
        const FieldInfo* f = type.FindField(key);
        if (!f) ctx.Fail("component " + type.name + " has no field '" + key + "'");
        try {
            f->read(c, value, ctx);
        } catch (const DataError& e) {
            std::string msg = e.what();
            // Drops a leading source name and the two characters after it, so the message passed
            // on does not name the source twice: with source "a.json", "a.json: bad" becomes
            // "bad".
            if (msg.rfind(ctx.source(), 0) == 0) msg = msg.substr(ctx.source().size() + 2);
            ctx.Fail(type.name + "." + key + ": " + msg);
        }
    }
}

void AddComponents(GameObject* o, const json& list, BuildContext& ctx) {
    if (!list.is_array()) ctx.Fail("'components' must be a list");
    for (const auto& cj : list) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            ctx.Fail("a component needs a \"type\"");
        std::string typeName = cj["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        // A registered type without a create function cannot be built from a scene and is refused
        // like an unknown one.
        if (!type || !type->create) ctx.Fail("unknown component type '" + typeName + "'");
        Component* c = o->AddComponent(type->create());
        ReadFields(*c, cj, ctx);
    }
}

// Drops components of the named types (exactly those, not derived ones) from a prefab
// instance's root, so that a scene can swap one behaviour of a prefab for another.
void RemoveComponents(GameObject* root, const json& list, BuildContext& ctx) {
    if (!list.is_array()) ctx.Fail("'removeComponents' must be a list of component types");
    for (const auto& name : list) {
        if (!name.is_string()) ctx.Fail("'removeComponents' must be a list of component types");
        Component* found = nullptr;
        // The loop runs on past a match, so of several components of the type the last is taken;
        // naming a type twice removes two. The removal waits until the loop is over because it
        // changes the list being walked.
        for (auto& c : root->components())
            if (c->Type().name == name.get<std::string>()) found = c.get();
        if (!found) ctx.Fail("removeComponents: the prefab has no " + name.get<std::string>());
        root->RemoveComponent(found);
    }
}

// "Child/Path:Type" -> the component; "Child/Path" -> the object.
void ApplyOverrides(GameObject* root, const json& overrides, BuildContext& ctx) {
    if (!overrides.is_object()) ctx.Fail("'override' must be an object");
    for (auto& [key, value] : overrides.items()) {
        auto colon = key.rfind(':');
        std::string path = colon == std::string::npos ? key : key.substr(0, colon);
        // A key such as ":Mover" has nothing before the colon and means the component on the root
        // itself.
        if (path.empty()) path = ".";
        GameObject* target = root->world().FindPath(root, path);
        if (!target) ctx.Fail("override: no object '" + path + "' in the prefab");
        if (!value.is_object()) ctx.Fail("override '" + key + "' must be an object");
        if (colon == std::string::npos) {
            ReadObjectProperties(target, value, ctx);
            continue;
        }
        std::string typeName = key.substr(colon + 1);
        const TypeInfo* type = TypeRegistry::Find(typeName);
        // Unlike in AddComponents, a create function is not asked for: nothing is built here, so a
        // base type may be named to reach a component derived from it. The first match in
        // component order wins.
        if (!type) ctx.Fail("override: unknown component type '" + typeName + "'");
        Component* found = nullptr;
        for (auto& c : target->components())
            if (c->Type().IsA(*type)) {
                found = c.get();
                break;
            }
        if (!found) ctx.Fail("override: object '" + path + "' has no " + typeName);
        ReadFields(*found, value, ctx);
    }
}

// A file a scene or prefab names; one that cannot be read fails the naming file.
const json& LoadNamedJson(const std::string& path, BuildContext& ctx) {
    try {
        return LoadJsonAsset(path);
    } catch (const DataError& e) {
        // Relies on Fail throwing, as there is no value to return after it.
        ctx.Fail(e.what());
    }
}

bool IsScene(const json& scene) {
    return scene.is_object() && scene.contains("objects") && scene["objects"].is_array();
}

// The place in a base where the scene's own objects go.
bool IsInsert(const json& node) { return node.is_object() && node.contains("insert"); }

// A scene's override keyed by paths from the top ("/Hero/CameraRig/Camera:Camera"), regrouped
// by top object into the override of that object ("CameraRig/Camera:Camera").
std::map<std::string, json> OverridesByTopObject(const json& scene, BuildContext& ctx) {
    std::map<std::string, json> out;
    auto it = scene.find("override");
    if (it == scene.end()) return out;
    if (!it->is_object()) ctx.Fail("'override' must be an object");
    for (auto& [key, value] : it->items()) {
        if (key.size() < 2 || key[0] != '/')
            ctx.Fail("override '" + key + "' must be a path from the top, such as \"/Hero\"");
        // For "/Hero/Cam:Camera" the search stops at 5, giving top "Hero" and rest "Cam:Camera".
        // "/Hero:Mover" gives ".:Mover", the root's component, and plain "/Hero" gives ".", the
        // root object.
        size_t end = key.find_first_of("/:", 1);
        std::string top = key.substr(1, end == std::string::npos ? end : end - 1);
        std::string rest = end == std::string::npos ? "."
                           : key[end] == '/'        ? key.substr(end + 1)
                                                    : "." + key.substr(end);
        out[top][rest] = value;
    }
    return out;
}

// Builds the base's objects with the scene's own objects at the base's insert, so each may
// point at objects built before it; a base object takes the scene's override for it as soon
// as it is built, as a prefab instance does.
void BuildOnBase(World& world, const json& scene, BuildContext& ctx) {
    const json& name = scene["base"];
    if (!name.is_string()) ctx.Fail("'base' must be a path");
    const std::string path = name.get<std::string>();
    const json& base = LoadNamedJson(path, ctx);
    BuildContext baseCtx(path);
    if (!IsScene(base)) baseCtx.Fail("a base needs an \"objects\" list");
    if (base.contains("base")) baseCtx.Fail("a base cannot itself name a base");
    const auto& objects = base["objects"];
    if (std::count_if(objects.begin(), objects.end(), IsInsert) != 1)
        baseCtx.Fail("a base needs one {\"insert\": \"objects\"} entry");
    // Regrouped before anything is built, so a malformed override key fails early.
    std::map<std::string, json> overrides = OverridesByTopObject(scene, ctx);
    for (const auto& node : objects) {
        if (IsInsert(node)) {
            if (node["insert"] != "objects") baseCtx.Fail("'insert' must be \"objects\"");
            for (const auto& own : scene["objects"]) BuildNode(world, own, nullptr, ctx);
            continue;
        }
        GameObject* o = BuildNode(world, node, nullptr, baseCtx);
        // Matched by the name the object ended up with, which may come from its prefab. Only base
        // objects are looked up; the scene's own objects take no override from here.
        if (auto it = overrides.find(o->name); it != overrides.end()) {
            ApplyOverrides(o, it->second, ctx);
            // Used entries are erased so that whatever remains after the loop named no base
            // object. Should two base objects share a name, the first takes the override.
            overrides.erase(it);
        }
    }
    if (!overrides.empty())
        ctx.Fail("override: no object '/" + overrides.begin()->first + "' in " + path);
    // Runs after the scene's own objects are in place too. The scene's deferred work follows
    // later, in BuildScene.
    baseCtx.RunDeferred();
}
}  // namespace

// Objects store a layer's index, not its name, so replacing the list does not renumber objects
// already built.
void SetLayerNames(const std::vector<std::string>& names) { Layers() = names; }

// The index in the list is the layer number. A repeated name gives its first index, and -1 means
// unknown, which ReadObjectProperties turns into an error.
int LayerFromName(const std::string& name) {
    const auto& layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    return -1;
}

// A number outside the list comes back as its digits: with only "Default" known, 0 gives "Default"
// and 7 gives "7".
std::string LayerName(int layer) {
    const auto& layers = Layers();
    return layer >= 0 && layer < static_cast<int>(layers.size()) ? layers[layer]
                                                                 : std::to_string(layer);
}

const json& LoadJsonAsset(const std::string& path) {
    // Entries are not removed, and a map does not move its elements when it grows, so a returned
    // reference stays good while nested builds load more files. A changed file is not read again.
    // Failures throw before the emplace, so they are not cached and the next call tries again.
    static std::map<std::string, json, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::ifstream in(AssetPath(path), std::ios::binary);
    if (!in) throw DataError(path + ": cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    std::string fault;
    json parsed = ParseDataJson(text.str(), fault);
    if (parsed.is_discarded()) throw DataError(path + ": " + fault);
    return cache.emplace(path, std::move(parsed)).first->second;
}

// Components that take their object's children by place need that many to be there.
// What components take from their object without checking must be there.
void CheckShape(GameObject* o, BuildContext& ctx) {
    const int has = o->transform().childCount();
    for (const auto& c : o->components()) {
        const int needed = c->Type().ChildrenNeeded();
        if (has < needed)
            ctx.Fail(c->Type().name + " on '" + o->name + "' takes its first " +
                     std::to_string(needed) + " children by place, but the object has " +
                     std::to_string(has));
        if (const TypeInfo* missing = c->Type().MissingSibling(*o))
            ctx.Fail(c->Type().name + " on '" + o->name + "' needs a " + missing->name +
                     " on the same object");
    }
}

// Makes the object from a prefab or from nothing, then adds what the node lists. The order
// matters: properties, overrides, removals, new components, map nodes, children, and the shape
// check at the end. The caller must still run the context's deferred work and activate the result.
GameObject* BuildNode(World& world, const json& node, Transform* parent, BuildContext& ctx) {
    // Children and prefabs in prefabs nest the build; a prefab that includes itself would
    // recurse until the stack runs out.
    static int depth = 0;
    // The destructor lowers the count on exceptions as well, so a failed build does not use up
    // depth for the next one.
    struct Nesting {
        Nesting() { ++depth; }
        ~Nesting() { --depth; }
    } nesting;
    if (depth > kMaxJsonDepth)
        ctx.Fail("objects nested more than " + std::to_string(kMaxJsonDepth) +
                 " deep (does a prefab include itself?)");
    if (!node.is_object()) ctx.Fail("an object must be a JSON object");
    GameObject* o = nullptr;
    if (auto it = node.find("prefab"); it != node.end()) {
        if (!it->is_string()) ctx.Fail("'prefab' must be a path");
        std::string prefab = it->get<std::string>();
        const json& prefabJson = LoadNamedJson(prefab, ctx);
        BuildContext inner(prefab);
        // The prefab is built directly under the final parent, and its own context makes errors
        // name the prefab file.
        o = BuildNode(world, prefabJson, parent, inner);
        inner.RunDeferred();  // the prefab's own references, relative to its objects
        ReadObjectProperties(o, node, ctx);
        if (auto ov = node.find("override"); ov != node.end()) ApplyOverrides(o, *ov, ctx);
        // Removal comes before this node's "components" are added, so a node can remove a type and
        // list the same type again with fresh fields; the other way round the new component would
        // be the one removed.
        if (auto rm = node.find("removeComponents"); rm != node.end())
            RemoveComponents(o, *rm, ctx);
    } else {
        o = world.CreateObject("Object", parent);
        ReadObjectProperties(o, node, ctx);
    }
    if (auto it = node.find("components"); it != node.end()) AddComponents(o, *it, ctx);
    if (auto it = node.find("tmx"); it != node.end()) {
        if (!it->is_string()) ctx.Fail("'tmx' must be a path");
        const TmxMap* map = nullptr;
        try {
            map = TmxMap::Load(it->get<std::string>());
        } catch (const DataError& e) {
            ctx.Fail(e.what());
        }
        BuildContext mapCtx(it->get<std::string>());
        // Map nodes become children ahead of those in "children", and a prefab's own children come
        // before both. Components that take children by place depend on this order.
        for (const auto& child : map->nodes()) BuildNode(world, child, &o->transform(), mapCtx);
        mapCtx.RunDeferred();
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) ctx.Fail("'children' must be a list");
        for (const auto& child : *it) BuildNode(world, child, &o->transform(), ctx);
    }
    // A prefab instance was already checked while its prefab was built; this second check catches
    // removals or additions that leave a component without a sibling or children it needs.
    CheckShape(o, ctx);
    return o;
}

void BuildScene(World& world, const json& scene, const std::string& source) {
    BuildContext ctx(source);
    if (!IsScene(scene)) ctx.Fail("a scene needs an \"objects\" list");
    // Roots from this index on count as made by this call, for both the clean-up and the
    // activation, so new roots must be appended at the end.
    const size_t firstNew = world.roots().size();
    try {
        if (scene.contains("base")) {
            BuildOnBase(world, scene, ctx);
        } else {
            if (scene.contains("override")) ctx.Fail("'override' needs a 'base' to apply to");
            for (const auto& node : scene["objects"]) {
                if (IsInsert(node)) ctx.Fail("an {\"insert\": ...} entry belongs in a base");
                BuildNode(world, node, nullptr, ctx);
            }
        }
        // Waits until all objects are built, so a reference may point at an object further down
        // the list.
        ctx.RunDeferred();
    } catch (...) {
        // Nothing half-built stays behind.
        while (world.roots().size() > firstNew)
            world.DestroyImmediate(world.roots().back()->gameObject());
        throw;
    }
    std::vector<GameObject*> built;
    for (size_t i = firstNew; i < world.roots().size(); ++i)
        built.push_back(world.roots()[i]->gameObject());
    // All new roots are activated in one call, after the try block, so a failure in activation
    // does not trigger the clean-up above.
    world.Activate(built);
}

GameObject* Instantiate(World& world, const std::string& prefab, float x, float y) {
    BuildContext ctx("instantiate " + prefab);
    // Goes through the prefab path of BuildNode, where the instance's properties are read after
    // the prefab's, so this position replaces the prefab's own: x 2 and y 3 give "position": [2,
    // 3, 0].
    json node = {{"prefab", prefab}, {"position", {x, y, 0}}};
    GameObject* o = BuildNode(world, node, nullptr, ctx);
    ctx.RunDeferred();
    world.Activate({o});
    return o;
}

}  // namespace nb
