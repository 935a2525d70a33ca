/*
 * Stores a level's result as an array of 32-bit integers and turns it back into a LevelResult; the
 * parser judges only the decoded values and leaves reading and replacing the file to the shared
 * save helpers.
 */
#include "worldmap/save/TempLevelDataFile.h"

#include "worldmap/save/NrbfArray.h"
#include "worldmap/save/SaveFile.h"

namespace nb {
namespace {
constexpr std::string_view kTempLevelDataFile = "/tempLevel.data";

std::optional<LevelResult> ParseTempLevelData(std::span<const unsigned char> bytes,
                                              std::string_view& fault) {
    auto data = DecodeNrbfArray<std::int32_t>(bytes, fault);
    if (!data) return std::nullopt;
    // A longer array is accepted, and only its first four values are used.
    if (data->size() < 4) {
        fault = "holds fewer than 4 values";
        return std::nullopt;
    }
    const std::vector<std::int32_t>& d = *data;
    return LevelResult{d[0] != 0, d[1] != 0, d[2] != 0, d[3]};
}

}  // namespace

std::optional<LevelResult> ReadTempLevelData() {
    return ReadSaveFile(kTempLevelDataFile, ParseTempLevelData);
}

bool WriteTempLevelData(const LevelResult& result) {
    // The order must match the indexes ParseTempLevelData reads: level 2, completed with only the
    // teeth star, becomes 1, 0, 1, 2.
    std::vector<std::int32_t> data = {result.teethStar ? 1 : 0, result.mobStar ? 1 : 0,
                                      result.levelComplete ? 1 : 0, result.levelIndex};
    return WriteSaveFile(kTempLevelDataFile, EncodeNrbfArray<std::int32_t>(data));
}

bool DeleteTempLevelData() { return DeleteSaveFile(kTempLevelDataFile); }

}  // namespace nb
