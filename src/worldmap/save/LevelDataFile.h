#pragma once
// "/level.data": the three stars of every level on the world map, one row per level.
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace nb {

/// One level's row, in column order.
struct LevelStars {
    bool starBabyTeeth = false;
    bool starEnemies = false;
    bool starLevelComplete = false;
};

/// Reads "/level.data" for a map of `levelCount` levels: entry i is row i. Empty when there is
/// none or it is damaged (then it is set aside), which includes fewer rows than `levelCount`
/// and fewer than 3 columns. Extra rows and columns are ignored.
std::optional<std::vector<LevelStars>> ReadLevelData(std::size_t levelCount);

/// Replaces "/level.data" with one row per entry of `levels`; false (old file kept) when it
/// cannot be written.
bool WriteLevelData(std::span<const LevelStars> levels);

/// Removes "/level.data"; true when there was one.
bool DeleteLevelData();

}  // namespace nb
