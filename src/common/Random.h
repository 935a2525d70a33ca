#pragma once
// The game's one random source. Seeded once per run and started again from that seed with
// every scene load, so that a replay repeats exactly whatever ran before its scene.
#include <cstdint>

namespace nb {

class Random {
public:
    static void Seed(uint64_t seed);
    /// Starts the sequence again from the last seed (a scene load).
    static void Restart();
    /// Uniform float in [min, max] (both ends included).
    static float Range(float min, float max);
    /// Uniform integer in [min, max) as game scripts expect; min when max <= min.
    static int Range(int min, int max);
    /// Uniform float in [0, 1].
    static float Value();
    /// Uniform float in [min, max] from a sequence of its own, for particles: how many
    /// sparkles a burst has never moves the game's sequence.
    static float EffectRange(float min, float max);
};

}  // namespace nb
