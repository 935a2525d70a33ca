#include "worldmap/save/LevelDataFile.h"

#include "worldmap/save/NrbfArray.h"
#include "worldmap/save/SaveFile.h"

namespace nb {
namespace {
constexpr std::string_view kLevelDataFile = "/level.data";
constexpr std::int32_t kColumns = 3;

std::optional<std::vector<LevelStars>> ParseLevelData(std::span<const unsigned char> bytes,
                                                      std::string_view& fault,
                                                      std::size_t levelCount) {
    auto stars = DecodeNrbfBoolMatrix(bytes, fault);
    if (!stars) return std::nullopt;
    if (stars->columns < kColumns) {
        fault = "holds fewer than 3 stars per level";
        return std::nullopt;
    }
    if (static_cast<std::size_t>(stars->rows) < levelCount) {
        fault = "holds fewer levels than the map";
        return std::nullopt;
    }
    // Rows are as long as the file says, whatever the map uses of them.
    std::vector<LevelStars> levels(levelCount);
    for (std::size_t i = 0; i < levelCount; ++i) {
        auto row = static_cast<std::int32_t>(i);
        levels[i] = {stars->At(row, 0), stars->At(row, 1), stars->At(row, 2)};
    }
    return levels;
}

}  // namespace

std::optional<std::vector<LevelStars>> ReadLevelData(std::size_t levelCount) {
    return ReadSaveFile(kLevelDataFile, [levelCount](std::span<const unsigned char> bytes,
                                                     std::string_view& fault) {
        return ParseLevelData(bytes, fault, levelCount);
    });
}

bool WriteLevelData(std::span<const LevelStars> levels) {
    NrbfBoolMatrix stars;
    stars.rows = static_cast<std::int32_t>(levels.size());
    stars.columns = kColumns;
    stars.cells.reserve(levels.size() * kColumns);
    for (const LevelStars& level : levels) {
        stars.cells.push_back(level.starBabyTeeth);
        stars.cells.push_back(level.starEnemies);
        stars.cells.push_back(level.starLevelComplete);
    }
    return WriteSaveFile(kLevelDataFile, EncodeNrbfBoolMatrix(stars));
}

bool DeleteLevelData() { return DeleteSaveFile(kLevelDataFile); }

}  // namespace nb
