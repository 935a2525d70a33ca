#pragma once
// Touches, keys, mouse and gamepad. The game reads touches (phase and screen position);
// the mouse's left button and bound keys and gamepad buttons become touches too, so input
// rules written for touch apply unchanged. Replays inject the same events by frame.
#include <string>
#include <string_view>
#include <vector>

#include "common/Vec.h"

union SDL_Event;

namespace nb {

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    /// Screen fingers 0..999 (lowest free first), the mouse 1000, bound keys 2000 and up.
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;  // screen pixels, origin at the top left (as the platform reports)
};

/// Keys by name: "left", "right", "up", "down", "space", "return", "escape", "backspace",
/// "a".."z", "0".."9", "f1".."f12", and gamepad buttons "pad_a", "pad_b", "pad_x", "pad_y",
/// "pad_start", "pad_back", "pad_left", "pad_right", "pad_up", "pad_down", and "focus_lost",
/// tapped when the window loses focus or the app goes to the background.
class Input {
public:
    Input();

    // --- What components read ---------------------------------------------------
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_[index]; }
    /// Went down this frame / is held / went up this frame.
    bool GetKeyDown(std::string_view key) const;
    bool GetKey(std::string_view key) const;
    bool GetKeyUp(std::string_view key) const;
    /// Named controls over keys and gamepad buttons, as bound below. An axis reads -1, 0 or 1
    /// (a negative and a positive key both held, or neither, give 0); a button is held while
    /// any of its keys is, goes down when one of them goes down and up when the last one is
    /// released. An unbound name reads 0 / false.
    float GetAxisRaw(std::string_view axis) const;
    bool GetButtonDown(std::string_view button) const;
    bool GetButton(std::string_view button) const;
    bool GetButtonUp(std::string_view button) const;
    /// A press of the UI this frame (mouse click or tap start), screen pixels.
    bool uiPressed() const { return uiPressed_; }
    Vec2 uiPressPosition() const { return uiPressPos_; }
    /// Screen size in pixels (the output the touches are measured on).
    Vec2 screenSize() const { return screen_; }
    bool quitRequested() const { return quit_; }
    /// This frame's UI press came from a touch on the reserved area (it made no touch).
    bool uiPressClaimed() const { return uiPressClaimed_; }

    /// Ends the run at the end of this frame (a menu's quit).
    void RequestQuit() { quit_ = true; }
    /// A touch or click that begins in this rectangle (viewport 0..1, origin bottom left) is
    /// only a UI press, never a touch: a screen control there (a pause button) is not also
    /// a press of the touch areas under it. An empty rectangle reserves nothing.
    void ReserveArea(Vec2 viewportMin, Vec2 viewportMax) {
        reservedMin_ = viewportMin;
        reservedMax_ = viewportMax;
    }
    /// Focus events of the window are not turned into "focus_lost" (replays, headless runs).
    void IgnoreFocus(bool ignore) { ignoreFocus_ = ignore; }

    // --- Set-up ------------------------------------------------------------------
    /// Holding `key` acts as a finger at `viewport` (0..1, origin bottom left); each
    /// binding has a finger of its own, so two keys held on one area are two touches.
    void BindKeyToTouch(std::string key, Vec2 viewport);
    /// Keys that also count as a UI press at the centre of the screen (continue, confirm).
    void BindKeyToUiPress(std::string key);
    void BindAxis(std::string axis, std::vector<std::string> negativeKeys,
                  std::vector<std::string> positiveKeys);
    void BindButton(std::string button, std::vector<std::string> keys);
    void SetScreenSize(Vec2 size) { screen_ = size; }

    // --- Frame (called by the engine) ----------------------------------------------
    /// Starts a frame: ended touches go away, began and moved become stationary, edges are
    /// cleared, and touch changes held back from the last frame are applied.
    void BeginFrame();
    /// A press that is released within the same frame is still seen as began in this frame
    /// and ended in the next.
    void HandleEvent(const SDL_Event& e);
    /// Replay and test injection, viewport coordinates (0..1, origin bottom left). These
    /// take the same path as the platform's events.
    void InjectTouch(int finger, TouchPhase phase, Vec2 viewport);
    void InjectKey(std::string_view key, bool down);
    void InjectUiPress(Vec2 viewport);
    /// Finishes a frame's input (after events and injections): keys bound to touches
    /// update their virtual fingers, keys bound to UI presses press.
    void EndEvents();

    /// Every key name the input knows (for replay validation).
    static bool IsKnownKey(std::string_view key);
    /// Whether a touch is the virtual finger of a key bound to a touch.
    static bool IsKeyFinger(int finger);
    /// Calls fn(key, held, pressed, released) for each key that went down or up this frame
    /// (recording).
    template <class Fn>
    void ForEachKeyChange(Fn&& fn) const {
        for (const KeyState& k : keys_)
            if (k.pressed || k.released)
                fn(std::string_view(k.name), k.holders != 0, k.pressed, k.released);
    }
    Vec2 ViewportToScreen(Vec2 viewport) const {
        return {viewport.x * screen_.x, (1.0f - viewport.y) * screen_.y};
    }

private:
    /// What holds a key down: a key or button, or the gamepad's stick.
    enum Holder : unsigned { kButton = 1, kStick = 2 };
    struct KeyState {
        std::string name;
        unsigned holders = 0;
        bool pressed = false, released = false;
    };
    struct Binding {
        std::string key;
        Vec2 viewport;
        int finger;
    };
    struct NamedControl {
        std::string name;
        std::vector<std::string> negative, positive;  // a button's keys are positive
    };
    struct FingerEvent {
        int finger;
        TouchPhase phase;
        Vec2 screen;
    };
    struct PlatformFinger {
        long long platformId;
        int finger;
    };
    const NamedControl* FindControl(std::string_view name) const;
    bool AnyHeld(const std::vector<std::string>& keys) const;
    KeyState* Key(std::string_view name);
    const KeyState* FindKey(std::string_view name) const;
    Touch* FindTouch(int finger);
    bool IsHeldBack(int finger) const;
    void SetKeyHeld(std::string_view name, unsigned holders, bool held);
    void SetFinger(int finger, TouchPhase phase, Vec2 screen);
    void PressUi(Vec2 screen);
    bool InReservedArea(Vec2 screen) const;
    /// A touch beginning on the reserved area presses the UI only; true when it was claimed.
    bool Claim(Vec2 screen);
    void TapKey(std::string_view name);
    void HandleFinger(long long platformId, TouchPhase phase, Vec2 screen);
    void HandleStick(float x);
    void ReleasePad();

    std::vector<Touch> touches_;
    std::vector<FingerEvent> heldBack_;  // changes the game must see in a later frame
    std::vector<FingerEvent> replaying_;
    std::vector<PlatformFinger> platformFingers_;
    std::vector<KeyState> keys_;
    std::vector<Binding> touchBindings_;
    std::vector<std::string> uiKeys_;
    std::vector<NamedControl> controls_;
    Vec2 screen_{1280, 720};
    bool uiPressed_ = false;
    Vec2 uiPressPos_;
    bool mouseDown_ = false;
    bool mouseClaimed_ = false;
    bool quit_ = false;
    bool uiPressClaimed_ = false;
    bool ignoreFocus_ = false;
    Vec2 reservedMin_, reservedMax_;
    std::vector<int> claimedFingers_;  // injected fingers whose touch the reserved area took
};

}  // namespace nb
