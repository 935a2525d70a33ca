/*
 * Runs one endless coroutine that adds up the time its sweet shifters stand on the ground and,
 * past JumpTime, sends a wave of jumps through them. Members report a turn through IsWaiting,
 * which spreads the pause and sets the count back to zero. Start and OnEnable launch the
 * coroutine, OnDisable stops it, and hasBeenDisabled keeps the first two from both launching it.
 */
#include "enemies/SweetShifterGroup.h"

#include "common/Random.h"
#include "common/Time.h"
#include "enemies/SweetShifterMover.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(SweetShifterGroup, Component) {
    using G = SweetShifterGroup;
    t.Field("sweetShifters", &G::sweetShifters);
    t.Field("JumpTime", &G::JumpTime);
    t.Field("ForwardJumpSeperation", &G::ForwardJumpSeperation);
    t.Field("ReverseJumpSeperation", &G::ReverseJumpSeperation);
    t.Field("jumpCount", &G::jumpCount);
    t.Field("hasBeenDisabled", &G::hasBeenDisabled);
}

void SweetShifterGroup::Start() {
    sweetShifters.clear();
    gameObject()->GetComponentsInChildren(sweetShifters);
    for (SweetShifterMover* s : sweetShifters) {
        if (!s->isActiveAndEnabled()) continue;
        s->jumpBySelf = false;
        s->SetPartent(this);
    }
    StartCoroutine(Jump());
}

void SweetShifterGroup::OnEnable() {
    if (!hasBeenDisabled) return;
    hasBeenDisabled = false;
    StartCoroutine(Jump());
}

void SweetShifterGroup::OnDisable() {
    StopAllCoroutines();
    hasBeenDisabled = true;
}

void SweetShifterGroup::IsWaiting(SweetShifterMover* sweetShifer) {
    for (SweetShifterMover* s : sweetShifters)
        if (s != sweetShifer && s->isActiveAndEnabled()) s->DoWait();
    jumpCount = 0;
}

void SweetShifterGroup::SetAllPaused(bool value) {
    for (SweetShifterMover* s : sweetShifters)
        if (s->isActiveAndEnabled()) s->SetIsPaused(value);
}

bool SweetShifterGroup::AllOnGround() const {
    for (const SweetShifterMover* s : sweetShifters)
        if (s->isActiveAndEnabled() && !s->wasGroundedLastFrame) return false;
    return true;
}

Routine SweetShifterGroup::Jump() {
    jumpCount = 0;
    // Only the first direction is random; each later wave flips it.
    bool reverse = Random::Range(0, 2) == 1;
    for (;;) {
        const bool onGround = AllOnGround();
        // One waiting member holds the count down: it starts over each frame until that pause
        // ends.
        for (const SweetShifterMover* s : sweetShifters)
            if (s->isWaiting) jumpCount = 0;
        if (onGround) jumpCount += Time::deltaTime;
        // With JumpTime 1 and frames of 0.25 s the counts 0.25 to 1 keep them walking, and 1.25
        // starts the wave.
        if (jumpCount <= JumpTime) {
            SetAllPaused(false);
            co_await WaitFrame{};
            continue;
        }
        jumpCount = 0;
        SetAllPaused(true);
        co_await Wave(reverse);
        reverse = !reverse;
    }
}

Routine SweetShifterGroup::Wave(bool reverse) {
    const int n = static_cast<int>(sweetShifters.size());
    const float gap = reverse ? ReverseJumpSeperation : ForwardJumpSeperation;
    for (int k = 0; k < n; ++k) {
        SweetShifterMover* s = sweetShifters[reverse ? n - 1 - k : k];
        // Members in the air or switched off are passed over and cost no gap.
        if (!s->isActiveAndEnabled() || !s->wasGroundedLastFrame) continue;
        s->Jump();
        co_await WaitSeconds{gap};
    }

    // Walk on once every member has landed (or is gone): a count taken in one frame is
    // compared in the next.
    co_await WaitEndOfFrame{};
    // Starting at -1 forces at least one count, even for an empty group where n is 0.
    int landed = -1;
    for (;;) {
        if (landed == n) break;
        landed = 0;
        for (const SweetShifterMover* s : sweetShifters)
            if (!s || !s->gameObject()->activeInHierarchy() || s->isGrounded) ++landed;
        co_await WaitFrame{};
    }
    SetAllPaused(false);
    co_await WaitFrame{};
}

}  // namespace nb
