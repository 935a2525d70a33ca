#include "worldmap/WorldMapLevelManager.h"

#include "worldmap/save/TempLevelDataFile.h"

namespace nb {

void WorldMapLevelManager::SaveCurrentLevelData(const std::array<std::int32_t, 4>& data) {
    WriteTempLevelData({.teethStar = data[0] != 0,
                        .mobStar = data[1] != 0,
                        .levelComplete = data[2] != 0,
                        .levelIndex = data[3]});
}

}  // namespace nb
