#pragma once
// Builds scene objects from scene and prefab JSON (see the format in the project docs):
// every object first, then references, then "created" and "enabled" on active objects.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace nb {

class BuildContext;
class GameObject;
class Transform;
class World;

/// Parsed JSON of an asset file, cached by path. Throws DataError naming the file.
const nlohmann::json& LoadJsonAsset(const std::string& path);

/// Builds a whole scene ({"objects": [...]}, or {"base": file, "override": {...}, "objects":
/// [...]} built on a base scene) into the world and brings it in.
void BuildScene(World& world, const nlohmann::json& scene, const std::string& source);

/// Builds one node (object, prefab instance or map) under parent; references are resolved
/// and hooks called when `ctx` runs its deferred work and the caller activates the result.
GameObject* BuildNode(World& world, const nlohmann::json& node, Transform* parent,
                      BuildContext& ctx);

/// Builds a prefab instance at a position and brings it in (tests and tools).
GameObject* Instantiate(World& world, const std::string& prefab, float x, float y);

/// Layer names of the project (index = layer number).
void SetLayerNames(const std::vector<std::string>& names);

}  // namespace nb
