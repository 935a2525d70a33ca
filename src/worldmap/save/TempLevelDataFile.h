#pragma once
// "/tempLevel.data": the result of the level just finished, left for the world map to merge.
#include <cstdint>
#include <optional>

namespace nb {

/// The stored result, elements 0 to 3.
struct LevelResult {
    bool teethStar = false;
    bool mobStar = false;
    bool levelComplete = true;
    /// The level's position in the world map's level list; the file does not check it.
    std::int32_t levelIndex = 0;
};

/// Reads "/tempLevel.data"; elements 0 to 2 are true when not 0. Empty when there is none or
/// it is damaged (then it is set aside).
std::optional<LevelResult> ReadTempLevelData();

/// Replaces "/tempLevel.data" with `result` (flags as 1 or 0); false (old file kept) when it
/// cannot be written.
bool WriteTempLevelData(const LevelResult& result);

/// Removes "/tempLevel.data" once merged; true when there was one.
bool DeleteTempLevelData();

}  // namespace nb
