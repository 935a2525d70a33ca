#pragma once
// The pitch of a reward sound repeated in quick succession.

namespace nb {

/// Within `window` seconds of the last play the pitch climbs by 0.1, and by 0.033 once it is
/// above 1.5, with no upper bound; after a longer pause it starts again at 1.
inline float NextRisingPitch(float pitch, float secondsSinceLast, float window) {
    if (!(secondsSinceLast < window)) return 1;
    return pitch + (pitch > 1.5f ? 0.033f : 0.1f);
}

}  // namespace nb
