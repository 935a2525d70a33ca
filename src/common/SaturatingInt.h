#pragma once
// Float to int for values that may be anything (data, positions gone far off): converting a
// value out of int's range is undefined behaviour, so it saturates instead, and NaN gives 0.
#include <limits>

namespace nb {

inline int SaturatingInt(double v) {
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (!(v == v)) return 0;
    if (v <= lo) return std::numeric_limits<int>::min();
    if (v >= hi) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

}  // namespace nb
