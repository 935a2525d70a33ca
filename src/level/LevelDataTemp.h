#pragma once
// A finished level's tally as the results screen reads it from GameInfo.
#include <cstdint>

namespace nb {

struct LevelDataTemp {
    int32_t levelIndex = 0;
    int32_t totalTeeth = 0;
    int32_t collectedTeeth = 0;
    int32_t totalEnemy = 0;
    int32_t killedEnemy = 0;
};

}  // namespace nb
