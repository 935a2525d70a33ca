#include "worldmap/save/LevelDataFile.h"

#include <algorithm>

#include "worldmap/save/NrbfArray.h"
#include "worldmap/save/SaveFile.h"

namespace nb {
namespace {
constexpr std::string_view kLevelDataFile = "/level.data";
constexpr std::int32_t kColumns = 3;

// Any rectangular boolean array is stars, whatever its size. One without cells holds nothing
// to keep: its lengths are dropped, as they could name billions of empty rows.
std::optional<NrbfBoolMatrix> ParseStars(std::span<const unsigned char> bytes,
                                         std::string_view& fault) {
    auto stars = DecodeNrbfBoolMatrix(bytes, fault);
    if (stars && stars->cells.empty()) stars->rows = stars->columns = 0;
    return stars;
}

std::optional<NrbfBoolMatrix> ReadStars() { return ReadSaveFile(kLevelDataFile, ParseStars); }

bool Cell(const NrbfBoolMatrix& stars, std::int32_t row, std::int32_t column) {
    return row < stars.rows && column < stars.columns && stars.At(row, column);
}

// `stars` grown to at least `rows` x `columns`, every cell it had kept in its place.
NrbfBoolMatrix Grown(const NrbfBoolMatrix& stars, std::int32_t rows, std::int32_t columns) {
    NrbfBoolMatrix grown;
    grown.rows = std::max(stars.rows, rows);
    grown.columns = std::max(stars.columns, columns);
    grown.cells.reserve(static_cast<std::size_t>(grown.rows) * grown.columns);
    for (std::int32_t r = 0; r < grown.rows; ++r)
        for (std::int32_t c = 0; c < grown.columns; ++c) grown.cells.push_back(Cell(stars, r, c));
    return grown;
}

}  // namespace

std::optional<std::vector<LevelStars>> ReadLevelData(std::size_t levelCount) {
    std::optional<NrbfBoolMatrix> stars = ReadStars();
    if (!stars) return std::nullopt;
    std::vector<LevelStars> levels(levelCount);
    for (std::size_t i = 0; i < levelCount; ++i) {
        auto row = static_cast<std::int32_t>(i);
        levels[i] = {Cell(*stars, row, 0), Cell(*stars, row, 1), Cell(*stars, row, 2)};
    }
    return levels;
}

bool WriteLevelData(std::span<const LevelStars> levels) {
    // Rows and columns beyond the map's (a file from a game with more levels) stay on disk.
    auto rows = static_cast<std::int32_t>(levels.size());
    NrbfBoolMatrix stars = Grown(ReadStars().value_or(NrbfBoolMatrix{}), rows, kColumns);
    for (std::int32_t r = 0; r < rows; ++r) {
        const LevelStars& level = levels[static_cast<std::size_t>(r)];
        auto at = static_cast<std::size_t>(r) * stars.columns;
        stars.cells[at] = level.starBabyTeeth;
        stars.cells[at + 1] = level.starEnemies;
        stars.cells[at + 2] = level.starLevelComplete;
    }
    return WriteSaveFile(kLevelDataFile, EncodeNrbfBoolMatrix(stars));
}

bool DeleteLevelData() { return DeleteSaveFile(kLevelDataFile); }

}  // namespace nb
