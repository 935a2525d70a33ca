/*
 * Keeps two separate generators, one for gameplay and one for effects, both filled from a single
 * 64-bit seed that is remembered so that Restart can rebuild the same state.
 */
#include "common/Random.h"

namespace nb {
namespace {
// xoshiro128** : small, fast, and the same on every platform (unlike std distributions).
struct Sequence {
    uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u};
    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    uint32_t Next() {
        uint32_t result = Rotl(s[1] * 5, 7) * 9;
        uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
    // The top 24 bits, 0 to 16777215, are scaled by the largest of them, so both 0 and 1 can come
    // out.
    float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f); }
};
Sequence game, effects;
uint64_t seeded = 0;
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
    seeded = seed;
    // The seed parameter advances through both loops, so swapping them changes every sequence.
    for (auto& v : game.s) v = static_cast<uint32_t>(SplitMix(seed));
    for (auto& v : effects.s) v = static_cast<uint32_t>(SplitMix(seed));
}

void Random::Restart() { Seed(seeded); }

float Random::Value() { return game.Value(); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // With min 3 and max 8 the remainder is 0 to 4, giving 3 to 7.
    return min + static_cast<int>(game.Next() % static_cast<uint32_t>(max - min));
}

float Random::EffectRange(float min, float max) { return min + (max - min) * effects.Value(); }

}  // namespace nb
