/*
 * Stores the sound switches as a one-dimensional boolean array. ParseOptions and WriteOptions must
 * agree on the element order, music before effects, as the stream carries no names.
 */
#include "worldmap/save/OptionsFile.h"

#include "worldmap/save/NrbfArray.h"
#include "worldmap/save/SaveFile.h"

namespace nb {
namespace {
constexpr std::string_view kOptionsFile = "/options.data";

std::optional<SoundOptions> ParseOptions(std::span<const unsigned char> bytes,
                                         std::string_view& fault) {
    auto flags = DecodeNrbfArray<bool>(bytes, fault);
    if (!flags) return std::nullopt;
    // A longer array passes and its extra elements are ignored; the next write drops them.
    if (flags->size() < 2) {
        fault = "holds fewer than 2 switches";
        return std::nullopt;
    }
    return SoundOptions{(*flags)[0], (*flags)[1]};
}

}  // namespace

std::optional<SoundOptions> ReadOptions() { return ReadSaveFile(kOptionsFile, ParseOptions); }

SoundOptions ReadOrCreateOptions() {
    if (auto options = ReadOptions()) return *options;
    SoundOptions bothOn;
    // The result is ignored: when the write fails, the caller still gets both switches on.
    WriteOptions(bothOn);
    return bothOn;
}

bool WriteOptions(const SoundOptions& options) {
    return WriteSaveFile(kOptionsFile, EncodeNrbfArray<bool>({options.musicOn, options.sfxOn}));
}

}  // namespace nb
