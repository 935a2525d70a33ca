#pragma once
// Plain values that scene data holds: colours, layer masks and key names.
#include <cstdint>
#include <string>

namespace nb {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {1, 1, 1, 0}; }
};

/// A set of physics layers, one bit per layer index. In scene data: a list of layer
/// names, or a number.
struct LayerMask {
    uint32_t bits = 0;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
    bool operator==(const LayerMask&) const = default;
};

/// A key or gamepad button by the input's name for it ("left", "pad_a"); scene data naming a
/// key the input does not know is refused when it loads.
struct KeyName {
    std::string name;
    bool operator==(const KeyName&) const = default;
};

}  // namespace nb
