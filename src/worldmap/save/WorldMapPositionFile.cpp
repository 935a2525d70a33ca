/*
 * Keeps one map position on disk as an array of three floats, and on reading refuses an array that
 * is too short or has a NaN or infinite coordinate.
 */
#include "worldmap/save/WorldMapPositionFile.h"

#include <cmath>

#include "worldmap/save/NrbfArray.h"
#include "worldmap/save/SaveFile.h"

namespace nb {
namespace {
constexpr std::string_view kWorldMapPositionFile = "/worldMapPosition.data";

std::optional<Vec3> ParseWorldMapPosition(std::span<const unsigned char> bytes,
                                          std::string_view& fault) {
    auto xyz = DecodeNrbfArray<float>(bytes, fault);
    if (!xyz) return std::nullopt;
    // Must come before the indexing below, which does no bounds check of its own. Values after the
    // third are ignored, so a longer array still gives a position.
    if (xyz->size() < 3) {
        fault = "holds fewer than 3 coordinates";
        return std::nullopt;
    }
    Vec3 p{(*xyz)[0], (*xyz)[1], (*xyz)[2]};
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        fault = "holds a coordinate that is not a finite number";
        return std::nullopt;
    }
    return p;
}

}  // namespace

std::optional<Vec3> ReadWorldMapPosition() {
    return ReadSaveFile(kWorldMapPositionFile, ParseWorldMapPosition);
}

bool WriteWorldMapPosition(Vec3 position) {
    return WriteSaveFile(kWorldMapPositionFile,
                         EncodeNrbfArray<float>({position.x, position.y, position.z}));
}

}  // namespace nb
