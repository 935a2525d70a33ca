#pragma once
// "/options.data": the two sound switches of the title menu.
#include <optional>

namespace nb {

/// The sound switches as stored: element 0 music, element 1 sound effects.
struct SoundOptions {
    bool musicOn = true;
    bool sfxOn = true;
};

/// Reads "/options.data"; empty when there is none or it is damaged (then it is set aside).
std::optional<SoundOptions> ReadOptions();

/// The switches the title menu starts with: the stored ones, or both on, in which case a file
/// holding both on is written at once.
SoundOptions ReadOrCreateOptions();

/// Replaces "/options.data" with `options`; false (old file kept) when it cannot be written.
bool WriteOptions(const SoundOptions& options);

}  // namespace nb
