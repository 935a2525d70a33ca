#pragma once
// Sweet shifters placed under one group object jump in waves: once every member has stood on
// the ground long enough, all stop and jump one after another, in array order or in reverse
// (the two alternate), and walk on when all have landed. A turn by any member pauses them all.
#include <vector>

#include "platform/Reflect.h"

namespace nb {

class SweetShifterMover;

class SweetShifterGroup : public Component {
    NB_COMPONENT(SweetShifterGroup)
public:
    // Tuning (set in prefabs)
    /// Seconds all members stand on the ground before a wave.
    float JumpTime = 1;
    /// Seconds between members' jumps in a wave, in list order and in reverse.
    float ForwardJumpSeperation = 0.2f;
    float ReverseJumpSeperation = 0.2f;

    // Run time
    /// The members, in the order the scene lists them below the group.
    std::vector<Ref<SweetShifterMover>> sweetShifters;
    /// Ground time counted toward the next wave.
    float jumpCount = 0;
    bool hasBeenDisabled = false;

    /// A member's pause after a turn: every other active member pauses with it.
    void IsWaiting(SweetShifterMover* sweetShifer);
    /// The wave sequence.
    Routine Jump();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Wave(bool reverse);
    void SetAllPaused(bool value);
    bool AllOnGround() const;
};

}  // namespace nb
