#pragma once
// The game's one random source. Seeded once per run so that a replay repeats exactly.
#include <cstdint>

namespace nb {

class Random {
public:
    static void Seed(uint64_t seed);
    /// Uniform float in [min, max] (both ends included).
    static float Range(float min, float max);
    /// Uniform integer in [min, max) as game scripts expect; min when max <= min.
    static int Range(int min, int max);
    /// Uniform float in [0, 1].
    static float Value();
};

}  // namespace nb
