#pragma once
// What must hold of the hero at every frame of any play, for soak runs: while alive and not
// in a scripted wait (a respawn, the exit walk, a guide holding the controls, a frozen time), the
// hero never stays below the level's bounds and never goes long without a grounded frame. A hero
// stuck in a pit or on an edge fails here within seconds instead of being seen once in a long
// session.
#include <string>

namespace nb {

class World;

class HeroInvariants {
public:
    /// Longest time without a grounded frame, and below the lowest tile row, that passes.
    static constexpr float kMaxAirborne = 5, kMaxBelow = 1, kBelowMargin = 2;

    /// Checks the frame just run; the first failure as one line, "" while all holds.
    std::string Check(World& world, float dt);
    /// Frames checked so far with the hero free to move (the rest were scripted).
    long freeFrames() const { return freeFrames_; }

private:
    float airborne_ = 0, below_ = 0;
    long freeFrames_ = 0;
};

}  // namespace nb
