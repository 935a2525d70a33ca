#pragma once
// Snapping to the 1/16-unit pixel grid of the art.
#include <cmath>

namespace nb {

inline constexpr float kPixelsPerUnit = 16.0f;

/// Nearest whole number, an exact half going to the even neighbour.
inline float RoundHalfEven(float v) {
    float r = std::round(v);
    if (std::fabs(v - std::trunc(v)) == 0.5f) r = 2.0f * std::round(v / 2.0f);
    return r;
}

/// Rounds v × 16 to the nearest whole number (halves to even) and divides by 16.
inline float SnapToPixelGrid(float v) { return RoundHalfEven(v * kPixelsPerUnit) / kPixelsPerUnit; }

}  // namespace nb
