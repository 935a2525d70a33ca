#pragma once
// A small hopping candy: paces to and fro, turns at ledges and walls, pauses after every turn,
// and jumps straight up now and then, every few jumps a higher one. A lone one jumps on its
// own timer; members of a SweetShifterGroup jump when their group orders it.
#include <array>

#include "common/Vec.h"
#include "platform/Physics.h"
#include "platform/Reflect.h"
#include "platform/Types.h"

namespace nb {

class Animator;
class SweetShifterGroup;

class SweetShifterMover : public Component {
    NB_COMPONENT(SweetShifterMover)
public:
    // Tuning (set in prefabs)
    LayerMask platformLayer;
    float maxMoveSpeed = 1;   ///< units/s
    float maxMoveForce = 1;   ///< units/s², added every physics step
    float JumpForceHigh = 1;  ///< upward speed of a high jump, units/s
    float JumpForceLow = 1;   ///< upward speed of a low jump, units/s
    /// Low jumps before each high one.
    int JumpForceSwithch = 0;
    /// Seconds of pause after a turn.
    float waitTime = 1;
    /// Seconds on the ground between the own jumps of a lone one.
    float jumpTime = 1;
    /// Jumps on its own timer; a group clears it for its members.
    bool jumpBySelf = false;

    // Run time
    bool isGrounded = false;
    bool wasGroundedLastFrame = false;
    /// A pause after a turn is running.
    bool isWaiting = false;
    /// Held still by its group or by its own pause.
    bool isPaused = false;
    Ref<Collider2D> colliderBody;
    Ref<Rigidbody2D> rb2d;
    /// Bottom-left, bottom-right, bottom-middle, left, right.
    std::array<RaycastHit2D, 5> hits{};
    Ref<Animator> animator;
    Vec2 bottomLeft, bottomRight, bottomMiddle, left, right;
    bool isMoveingRight = false;
    /// Acceleration added every physics step.
    Vec2 forceToAdd;
    /// From the jump until the landing is seen.
    bool jumped = false;
    RoutineId jumpTimeSequence;
    Ref<SweetShifterGroup> parent;
    /// Jumps since the last high one.
    int JumpForceCount = 0;
    bool firstTimeActive = true;
    bool beenKilled = false;

    /// A jump ordered by the group; ignored during a pause.
    void Jump();
    /// Held by the group (shows the waiting pose).
    void SetIsPaused(bool value);
    /// The pause after a turn; parentCall when the group started it.
    Routine Wait(bool parentCall);
    /// The own jump timer.
    Routine JumpTime();
    void DoWait();
    void SetPartent(SweetShifterGroup* groupParent);
    void BeenKilled() { beenKilled = true; }
    void ResetHasBeenKilled() { beenKilled = false; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void JumpWithStrength();
    void Turn(bool toRight);
    bool Flat(int hit) const;
};

}  // namespace nb
