/*
 * Turns screen touches into a run direction and one-frame jump edges. Each update clears the
 * outputs, lets ReadTouches match the touches against the followed fingers, then publishes the
 * held directions and edges. A finger's kind is set when its touch begins or is first seen, while
 * its position is read anew each frame. With no touches at all everything is reset, so a jump
 * release is reported only from a touch seen in its ended or canceled phase.
 */
#include "player/PlayerMobileInput.h"

#include "platform/Input.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/World.h"

namespace nb {
namespace {

// The lower strip holds the run buttons; the rest of the screen jumps.
bool InJumpArea(Vec2 viewport) { return viewport.y >= 0.3f; }

}  // namespace

NB_REGISTER(PlayerMobileInput, Component) {
    t.Field("isLeftDown", &PlayerMobileInput::isLeftDown);
    t.Field("isRightDown", &PlayerMobileInput::isRightDown);
    t.Field("isJumpDown", &PlayerMobileInput::isJumpDown);
    t.Field("isJumpFirstPressed", &PlayerMobileInput::isJumpFirstPressed);
    t.Field("isJumpFirstReleased", &PlayerMobileInput::isJumpFirstReleased);
    t.Field("leftCount", &PlayerMobileInput::leftCount);
    t.Field("rightCount", &PlayerMobileInput::rightCount);
    t.Field("jumpCount", &PlayerMobileInput::jumpCount);
    t.Field("Horizontal", &PlayerMobileInput::Horizontal);
    t.Field("JumpReleased", &PlayerMobileInput::JumpReleased);
    t.Field("JumpPressed", &PlayerMobileInput::JumpPressed);
    t.Field("dontUpdate", &PlayerMobileInput::dontUpdate);
    t.Field("touchControls", &PlayerMobileInput::touchControls);
    t.Op("ResetInputBuffer", &PlayerMobileInput::ResetInputBuffer);
}

void PlayerMobileInput::ResetInputBuffer() {
    leftCount = rightCount = jumpCount = 0;
    isLeftDown = isRightDown = isJumpDown = false;
    isJumpFirstPressed = isJumpFirstReleased = false;
    fingerCount_ = 0;
}

void PlayerMobileInput::Start() { mainCamera_ = Camera::Main(gameObject()->world()); }

void PlayerMobileInput::Update() {
    // Leaving before the outputs are cleared keeps the values that scripted input wrote.
    if (dontUpdate) return;
    Horizontal = 0;
    isJumpFirstPressed = isJumpFirstReleased = false;
    JumpPressed = JumpReleased = false;

    if (gameObject()->world().input().touchCount() > 0)
        ReadTouches();
    else
        ResetInputBuffer();

    if (isRightDown) Horizontal += 1;
    if (isLeftDown) Horizontal -= 1;
    JumpPressed = isJumpFirstPressed;
    JumpReleased = isJumpFirstReleased;
}

void PlayerMobileInput::ReadTouches() {
    const Input& input = gameObject()->world().input();
    // This comes first because it corrects isJumpDown: if a jump finger vanished unseen, a new
    // jump touch would otherwise not count as a press.
    DropLostFingers(input);
    leftCount = rightCount = 0;
    bool jumpEnded = false;
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& touch = input.GetTouch(i);
        const Vec2 at = mainCamera_->ScreenToViewportPoint(touch.position);
        const bool began = touch.phase == TouchPhase::Began;
        const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        Finger* finger = Find(touch.fingerId);
        // A beginning touch is taken up anew even if its id is still followed. An unknown touch
        // that is already ending is not taken up.
        if (began || (!finger && !ended)) {
            // A touch first seen while it is already down (it began while this was off or
            // before a reset) is taken up by where it is now.
            const Kind kind = !InJumpArea(at) ? Kind::Run : began ? Kind::Jump : Kind::Ignored;
            if (kind == Kind::Jump) {
                if (!isJumpDown) isJumpFirstPressed = true;
                isJumpDown = true;
            }
            finger = Follow(touch.fingerId, kind);
        }
        // Null here means an unknown touch that is ending, or that there was no free slot for a
        // new one.
        if (!finger) continue;
        if (ended) {
            jumpEnded = jumpEnded || finger->kind == Kind::Jump;
            Forget(finger);
            continue;
        }
        // A run thumb runs toward the half it is on; exactly on the centre line, neither way.
        if (finger->kind == Kind::Run && at.x > 0.5f) ++rightCount;
        if (finger->kind == Kind::Run && at.x < 0.5f) ++leftCount;
    }

    jumpCount = 0;
    for (int i = 0; i < fingerCount_; ++i) jumpCount += fingers_[i].kind == Kind::Jump;
    isRightDown = rightCount > 0;
    isLeftDown = leftCount > 0;
    // The release waits for the last jump finger: with two held, lifting one leaves jumpCount at 1
    // and gives no edge, and lifting the other gives it.
    if (jumpCount == 0) {
        if (isJumpDown && jumpEnded) isJumpFirstReleased = true;
        isJumpDown = false;
    }
}

// Fingers that left the screen unseen (while this was off) are let go without a release.
void PlayerMobileInput::DropLostFingers(const Input& input) {
    // Runs downward because Forget moves the last finger into the freed slot. With three fingers,
    // dropping index 1 moves finger 2 there, and that one has already been checked.
    for (int i = fingerCount_ - 1; i >= 0; --i) {
        bool onScreen = false;
        for (int t = 0; t < input.touchCount() && !onScreen; ++t)
            onScreen = input.GetTouch(t).fingerId == fingers_[i].id;
        if (!onScreen) Forget(&fingers_[i]);
    }
    bool jumpHeld = false;
    for (int i = 0; i < fingerCount_; ++i) jumpHeld = jumpHeld || fingers_[i].kind == Kind::Jump;
    isJumpDown = jumpHeld;
}

PlayerMobileInput::Finger* PlayerMobileInput::Find(int id) {
    for (int i = 0; i < fingerCount_; ++i)
        if (fingers_[i].id == id) return &fingers_[i];
    return nullptr;
}

// Reuses the slot of a known id, so an id has at most one entry. Returns null when every slot is
// taken.
PlayerMobileInput::Finger* PlayerMobileInput::Follow(int id, Kind kind) {
    Finger* finger = Find(id);
    if (!finger) {
        if (fingerCount_ == static_cast<int>(fingers_.size())) return nullptr;
        finger = &fingers_[fingerCount_++];
    }
    *finger = {id, kind};
    return finger;
}

// The pointer must point into fingers_, since the index comes from pointer subtraction. The last
// finger fills the gap, which keeps the first fingerCount_ slots in use but changes their order.
void PlayerMobileInput::Forget(const Finger* finger) {
    fingers_[finger - fingers_.data()] = fingers_[--fingerCount_];
}

}  // namespace nb
