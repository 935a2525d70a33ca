#pragma once
// The world map's keeper of progress. For now it holds only the entry point the results
// screen uses to leave its result for the map; the map scene's part comes with the map.
#include <array>
#include <cstdint>

namespace nb {

class WorldMapLevelManager {
public:
    /// Writes "/tempLevel.data" from (teeth star, enemy star, level completed, level index):
    /// the result of the level just finished, which the map merges when it starts. Needs no
    /// map in the scene.
    static void SaveCurrentLevelData(const std::array<std::int32_t, 4>& data);
};

}  // namespace nb
