// How map layers and objects become scene nodes (see Tilemap.h for the conventions).
#include <cmath>
#include <filesystem>
#include <numbers>

#include "platform/TmxParse.h"

namespace nb {
namespace {

using nlohmann::json;

/// "Type.field" or "Child/Path:Type.field".
struct FieldKey {
    // A path of "." stands for the node itself, as opposed to one of its children.
    std::string path, type, field;
};

bool SplitFieldKey(const std::string& key, FieldKey& out) {
    size_t colon = key.rfind(':');
    out.path = colon == std::string::npos ? "." : key.substr(0, colon);
    std::string rest = colon == std::string::npos ? key : key.substr(colon + 1);
    size_t dot = rest.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size() || out.path.empty())
        return false;
    out.type = rest.substr(0, dot);
    out.field = rest.substr(dot + 1);
    return true;
}

// Converts a point from pixels with y down to units with y up, measured from the map's bottom
// edge. In a map 20 rows high, (32, 48) becomes (2, 17, 0).
json Position(double tiledX, double tiledY, const TmxMap& map) {
    return {tiledX / 16.0, map.height - tiledY / 16.0, 0.0};
}

/// Layer offsets move the layer's node.
void ApplyOffset(const XmlSource& src, const pugi::xml_node& xml, json& node) {
    // An offset is a shift, not a point, so y changes sign but the map's height plays no part.
    // Without an offset the node gets no position key.
    double dx = src.Number(xml, "offsetx", 0), dy = src.Number(xml, "offsety", 0);
    if (dx != 0 || dy != 0) node["position"] = {dx / 16.0, -dy / 16.0, 0.0};
}

// The property must have Tiled's bool type; a string property holding "true" is refused.
bool ExpectBool(const XmlSource& src, const std::string& what, const json& v) {
    if (!v.is_boolean()) src.Fail(what + " must be a bool property");
    return v.get<bool>();
}

std::string ExpectString(const XmlSource& src, const std::string& what, const json& v) {
    if (!v.is_string() || v.get<std::string>().empty())
        src.Fail(what + " must be a non-empty string");
    return v.get<std::string>();
}

// Finds the first component of this type or appends a new one. The reference points into the array
// and is invalidated by the next append, so it has to be used at once.
json& ComponentOfType(json& components, const std::string& type) {
    for (json& c : components)
        if (c["type"] == type) return c;
    components.push_back({{"type", type}});
    return components.back();
}

// Turns one Tiled object into a node that instantiates a prefab. The object's geometry gives
// position and rotation, and its properties become field overrides on the prefab's components.
json BuildObject(const XmlSource& src, const TmxMap& map, const pugi::xml_node& object) {
    std::string what = "object " + std::to_string(src.Int(object, "id", 0));
    if (object.attribute("template")) src.Fail(what + ": object templates are not supported");
    json props = ReadProperties(src, object);
    // Tiled has written the class under either attribute name; "class" wins if both are there.
    std::string type = object.attribute("class") ? object.attribute("class").value()
                                                 : object.attribute("type").value();
    std::string prefab;
    // An explicit property beats the class. Class "Coin" alone leads to "prefabs/Coin.json", and
    // an object without a name is then called "Coin".
    if (props.contains("prefab"))
        prefab = ExpectString(src, what + ": 'prefab'", props["prefab"]);
    else if (!type.empty())
        prefab = "prefabs/" + type + ".json";
    else
        src.Fail(what + " has neither a 'prefab' property nor a class");
    std::string name = object.attribute("name").value();
    if (name.empty()) name = std::filesystem::path(prefab).stem().string();

    double x = src.Number(object, "x", 0), y = src.Number(object, "y", 0);
    double w = src.Number(object, "width", 0), h = src.Number(object, "height", 0);
    if (w < 0 || h < 0) src.Fail(what + " has a negative size");
    bool tile = object.attribute("gid");
    if (tile) {
        src.Int(object, "gid");  // validated; the prefab brings its own look
        if (!object.attribute("width")) w = 16;
        if (!object.attribute("height")) h = 16;
    }
    // For points, polygons and polylines, (x, y) itself becomes the node's position. Other objects
    // are placed by their centre.
    bool origin = object.child("point") || object.child("polygon") || object.child("polyline");
    // Just a plain rectangle with a real size hands that size on to a collider further down.
    bool rectangle = !tile && !origin && !object.child("ellipse") && w > 0 && h > 0;
    // Tiled anchors a tile object at its bottom left and other objects at their top left.
    double cx = origin ? 0 : w / 2, cy = origin ? 0 : (tile ? -h / 2 : h / 2);
    double degrees = src.Number(object, "rotation", 0);
    double a = degrees * std::numbers::pi / 180.0;
    // Turns the offset to the centre along with the object. A 32x16 rectangle at (100, 50) rotated
    // by 90 degrees has the offset (16, 8), so its centre is at (92, 66).
    double px = x + cx * std::cos(a) - cy * std::sin(a);
    double py = y + cx * std::sin(a) + cy * std::cos(a);

    json node = {{"prefab", prefab}, {"name", name}, {"position", Position(px, py, map)}};
    // Tiled's angles run clockwise, and flipping the y axis reverses their sense.
    if (degrees != 0) node["rotation"] = -degrees;
    if (src.IntIn(object, "visible", 0, 1, 1) == 0) node["active"] = false;
    json overrides = json::object();
    // Fields are grouped by path and type: "Gun:Weapon.damage" is stored under "Gun:Weapon" as
    // "damage", and "Weapon.damage" under ".:Weapon".
    for (auto& [key, value] : props.items()) {
        if (key == "prefab") continue;
        FieldKey k;
        if (!SplitFieldKey(key, k)) src.Fail(what + ": unknown property '" + key + "'");
        overrides[k.path + ":" + k.type][k.field] = value;
    }
    // A size given as a property wins over the drawn one. The lookup creates the BoxCollider2D
    // entry if it is missing, but the test for rectangle comes first, so other objects gain no
    // such entry.
    if (rectangle && !overrides[".:BoxCollider2D"].contains("size"))
        overrides[".:BoxCollider2D"]["size"] = {w / 16.0, h / 16.0};
    if (!overrides.empty()) node["override"] = std::move(overrides);
    return node;
}

}  // namespace

// Builds the node of a tile layer. Known property names set node or component values directly,
// while "Type.field" properties wait in fields until the components exist. Any other name is an
// error, so a misspelt property does not pass unnoticed.
json BuildLayerNode(const XmlSource& src, const TmxMap& map, const TmxMap::Layer& layer,
                    const pugi::xml_node& xml) {
    std::string what = "layer '" + layer.name + "'";
    json node = {{"name", layer.name}};
    json tilemap = {{"type", "Tilemap"}, {"map", map.path()}, {"layer", layer.name}};
    if (!layer.visible) tilemap["enabled"] = false;
    bool collides = false, oneWay = false;
    std::vector<std::pair<FieldKey, json>> fields;
    for (auto& [key, value] : layer.properties->items()) {
        std::string prop = what + ": '" + key + "'";
        FieldKey k;
        if (key == "collides")
            collides = ExpectBool(src, prop, value);
        else if (key == "oneWay")
            oneWay = ExpectBool(src, prop, value);
        else if (key == "physicsLayer")
            node["layer"] = ExpectString(src, prop, value);
        else if (key == "tag")
            node["tag"] = ExpectString(src, prop, value);
        else if (key == "sortingLayer")
            tilemap["sortingLayer"] = ExpectString(src, prop, value);
        else if (key == "sortingOrder") {
            if (!value.is_number_integer()) src.Fail(prop + " must be an int property");
            tilemap["sortingOrder"] = value;
        } else if (SplitFieldKey(key, k) && k.path == ".")
            fields.emplace_back(k, value);
        else
            src.Fail(what + ": unknown property '" + key + "'");
    }
    json components = json::array({tilemap});
    if (collides) {
        json collider = {{"type", "TilemapCollider2D"}};
        if (oneWay) collider["usedByEffector"] = true;
        components.push_back(collider);
    }
    if (oneWay) components.push_back({{"type", "PlatformEffector2D"}});
    // Applied last, so "TilemapCollider2D.friction" edits the collider added above instead of
    // creating a second one, and "Tilemap.sortingOrder" replaces the value of the short name. A
    // type not yet present is added as a new component.
    for (auto& [k, value] : fields) ComponentOfType(components, k.type)[k.field] = value;
    node["components"] = std::move(components);
    ApplyOffset(src, xml, node);
    return node;
}

// Children keep their positions in the whole map, and the layer's offset goes on the parent node.
// Object layers take no properties at all, so even a valid "Type.field" key is refused.
json BuildObjectGroupNode(const XmlSource& src, const TmxMap& map, const pugi::xml_node& group) {
    std::string name = group.attribute("name").value();
    json props = ReadProperties(src, group);
    if (!props.empty())
        src.Fail("object layer '" + name + "': unknown property '" + props.begin().key() + "'");
    json node = {{"name", name}, {"children", json::array()}};
    if (src.IntIn(group, "visible", 0, 1, 1) == 0) node["active"] = false;
    ApplyOffset(src, group, node);
    for (pugi::xml_node object : group.children("object"))
        node["children"].push_back(BuildObject(src, map, object));
    return node;
}

}  // namespace nb
