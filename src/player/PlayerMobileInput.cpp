#include "player/PlayerMobileInput.h"

#include <vector>

#include "platform/Input.h"
#include "platform/Render.h"
#include "platform/World.h"

namespace nb {
namespace {

enum class Area { None, Left, Right, Jump };

// A touch exactly on the centre line of the lower strip belongs to neither button.
Area AreaOf(Vec2 v) {
    if (v.y >= 0.3f) return Area::Jump;
    if (v.x > 0.5f) return Area::Right;
    if (v.x < 0.5f) return Area::Left;
    return Area::None;
}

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
}

void PlayerMobileInput::Start() { mainCamera_ = Camera::Main(gameObject()->world()); }

void PlayerMobileInput::Update() {
    if (dontUpdate) return;
    Horizontal = 0;
    isJumpFirstPressed = isJumpFirstReleased = false;
    JumpPressed = JumpReleased = false;

    const Input& input = gameObject()->world().input();
    if (input.touchCount() > 0) {
        for (int i = 0; i < input.touchCount(); ++i) {
            const Touch& touch = input.GetTouch(i);
            if (touch.phase == TouchPhase::Began)
                TouchBegan(mainCamera_->ScreenToViewportPoint(touch.position));
            else if (touch.phase == TouchPhase::Ended)
                TouchEnded(mainCamera_->ScreenToViewportPoint(touch.position));
        }
    } else {
        leftCount = rightCount = jumpCount = 0;
        isJumpFirstReleased = false;
        isLeftDown = isRightDown = isJumpDown = isJumpFirstPressed = false;
    }

    if (isRightDown) Horizontal += 1;
    if (isLeftDown) Horizontal -= 1;
    JumpPressed = isJumpFirstPressed;
    JumpReleased = isJumpFirstReleased;
}

void PlayerMobileInput::TouchBegan(Vec2 viewport) {
    switch (AreaOf(viewport)) {
        case Area::Right:
            isRightDown = true;
            ++rightCount;
            break;
        case Area::Left:
            isLeftDown = true;
            ++leftCount;
            break;
        case Area::Jump:
            if (!isJumpDown) isJumpFirstPressed = true;
            isJumpDown = true;
            ++jumpCount;
            break;
        case Area::None:
            break;
    }
}

// Counted by where the finger leaves the screen, so a finger slid from one button to the
// other releases the one it ends on.
void PlayerMobileInput::TouchEnded(Vec2 viewport) {
    switch (AreaOf(viewport)) {
        case Area::Right:
            if (--rightCount <= 0) {
                isRightDown = false;
                rightCount = 0;
            }
            break;
        case Area::Left:
            if (--leftCount <= 0) {
                isLeftDown = false;
                leftCount = 0;
            }
            break;
        case Area::Jump:
            if (--jumpCount <= 0) {
                if (isJumpDown) isJumpFirstReleased = true;
                isJumpDown = false;
                jumpCount = 0;
            }
            break;
        case Area::None:
            break;
    }
}

}  // namespace nb
