/*
 * Plain int32_t-backed codes for the player's action, the player's facing and the kind of ground,
 * with each value written out explicitly.
 */
#pragma once
#include <cstdint>

namespace nb {

enum class PlayerAction : int32_t {
    Idle = 0,
    Jump = 1,
    Attack = 2,
    Running = 3,
    SlidingDownSlope = 4,
    ClimbingUpSlope = 5,
    Falling = 6,
    Recover = 7,
    Hurt = 8,
};

enum class PlayerDirection : int32_t { Idle = 0, Left = 1, Right = 2 };

enum class GroundType : int32_t { FlatSurface = 0, SlopedSurface = 1, None = 2 };

}  // namespace nb
