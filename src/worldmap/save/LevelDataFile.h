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

/// Reads "/level.data" for a map of `levelCount` levels: entry i is row i. Rows and columns
/// the file lacks (a game that gained levels) read as stars not won. Empty when there is none
/// or it is no rectangular array of booleans (then it is set aside as damaged).
std::optional<std::vector<LevelStars>> ReadLevelData(std::size_t levelCount);

/// Replaces "/level.data" with one row per entry of `levels`, keeping the rows and columns of
/// the old file beyond them as they were; false (old file kept) when it cannot be written.
bool WriteLevelData(std::span<const LevelStars> levels);

/// Removes "/level.data"; true when there was one.
bool DeleteLevelData();

}  // namespace nb
