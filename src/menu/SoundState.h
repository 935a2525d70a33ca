#pragma once
// The two sound switches of the options, held for the whole run.

namespace nb {

struct SoundState {
    /// Music is switched on.
    static inline bool MusicOn = true;
    /// Sound effects are switched on.
    static inline bool SFXOn = true;
};

}  // namespace nb
