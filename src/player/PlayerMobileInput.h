#pragma once
// Three virtual buttons from touches: the lower left and lower right of the screen run,
// the whole upper part jumps. Publishes a horizontal value and one-frame jump edges.
//
// Held buttons are worked out every frame from the touches on the screen, so nothing a
// player holds is lost: a thumb that began on a run button runs the way of the half of the
// screen it is on now (slid from one button onto the other, it runs the other way), and
// after a time switched off or a reset the directions held are the ones held now.
#include <array>

#include "platform/Reflect.h"

namespace nb {

class Camera;
class Input;

class PlayerMobileInput : public Component {
    NB_COMPONENT(PlayerMobileInput)
public:
    // Tuning (set in prefabs)
    /// Kept in the data; the game reads the touch areas whatever it says.
    bool touchControls = false;

    // Run time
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

    /// Forgets every held button and count; the outputs stay until the next update. Thumbs
    /// still on a run button are taken up again then; a jump touch held on is not.
    void ResetInputBuffer();

    void Start() override;
    void Update() override;

private:
    /// A touch being followed: a run thumb, a jump touch, or a touch in the jump area that
    /// was already down when it was first seen (no press of this hero's, so it is ignored).
    enum class Kind { Run, Jump, Ignored };
    struct Finger {
        int id = 0;
        Kind kind = Kind::Run;
    };
    Finger* Find(int id);
    Finger* Follow(int id, Kind kind);
    void Forget(const Finger* finger);
    void ReadTouches();
    void DropLostFingers(const Input& input);

    Ref<Camera> mainCamera_;
    // More fingers than this at once are not followed (hands and bound keys together).
    std::array<Finger, 32> fingers_{};
    int fingerCount_ = 0;
};

}  // namespace nb
