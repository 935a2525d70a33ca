#pragma once
// Three virtual buttons from touches: the lower left and lower right of the screen run,
// the whole upper part jumps. Publishes a horizontal value and one-frame jump edges.
#include "platform/Reflect.h"

namespace nb {

class Camera;

class PlayerMobileInput : public Component {
    NB_COMPONENT(PlayerMobileInput)
public:
    bool isLeftDown = false;
    bool isRightDown = false;
    bool isJumpDown = false;
    bool isJumpFirstPressed = false;
    bool isJumpFirstReleased = false;
    int leftCount = 0;
    int rightCount = 0;
    int jumpCount = 0;
    /// -1, 0 or 1; both buttons held give 0.
    float Horizontal = 0;
    /// True for the one frame in which the last jump touch ended.
    bool JumpReleased = false;
    /// True for the one frame in which a jump touch began while none was held.
    bool JumpPressed = false;
    /// Set by scripted input, which writes the outputs itself.
    bool dontUpdate = false;
    bool touchControls = false;

    /// Forgets every held button and count; the outputs stay until the next update.
    void ResetInputBuffer();

    void Start() override;
    void Update() override;

private:
    void TouchBegan(Vec2 viewport);
    void TouchEnded(Vec2 viewport);

    Camera* mainCamera_ = nullptr;
};

}  // namespace nb
