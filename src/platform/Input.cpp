/*
 * Turns SDL events and injected ones into touches, key states and UI presses that hold for one
 * frame. Keys, pad buttons and the stick meet in SetKeyHeld; screen fingers, the mouse and keys
 * bound to touches meet in SetFinger. A frame runs BeginFrame, then events and injections, then
 * EndEvents, which needs the frame's key edges to be complete. A finger change that would hide one
 * the game has not seen goes to heldBack_, and the next BeginFrame replays it.
 */
#include "platform/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>

namespace nb {
namespace {

constexpr int kMouseFinger = 1000;
// IsKeyFinger tests only this lower bound, so the fingers of bound keys must stay the highest
// range.
constexpr int kFirstKeyFinger = 2000;
constexpr float kStickPress = 0.5f;
constexpr float kStickRelease = 0.35f;  // below the press level, so a resting stick cannot chatter

// KeyName cuts its results out of this string by offset, so the letters must come first and the
// digits must start at 26.
constexpr std::string_view kCharKeys = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view kFunctionKeys[] = {"f1", "f2", "f3", "f4",  "f5",  "f6",
                                              "f7", "f8", "f9", "f10", "f11", "f12"};
// Every name that KeyName and PadButtonName return must be in these tables, because SetKeyHeld
// ignores a name that has no entry in keys_.
constexpr std::string_view kNamedKeys[] = {
    "left",      "right",     "up",     "down",     "space",     "return",    "escape",
    "backspace", "pad_a",     "pad_b",  "pad_x",    "pad_y",     "pad_start", "pad_back",
    "pad_left",  "pad_right", "pad_up", "pad_down", "focus_lost"};

bool IsEnded(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

std::string_view KeyName(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return kCharKeys.substr(code - SDLK_a, 1);
    // SDL's codes for these keys are their ASCII values: for "3" this is 26 + 51 - 48 = 29, the
    // place of "3" in kCharKeys.
    if (code >= SDLK_0 && code <= SDLK_9) return kCharKeys.substr(26 + code - SDLK_0, 1);
    if (code >= SDLK_F1 && code <= SDLK_F12) return kFunctionKeys[code - SDLK_F1];
    switch (code) {
        case SDLK_LEFT:
            return "left";
        case SDLK_RIGHT:
            return "right";
        case SDLK_UP:
            return "up";
        case SDLK_DOWN:
            return "down";
        case SDLK_SPACE:
            return "space";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "return";
        case SDLK_ESCAPE:
            return "escape";
        case SDLK_BACKSPACE:
            return "backspace";
        default:
            return {};
    }
}

std::string_view PadButtonName(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "pad_a";
        case SDL_CONTROLLER_BUTTON_B:
            return "pad_b";
        case SDL_CONTROLLER_BUTTON_X:
            return "pad_x";
        case SDL_CONTROLLER_BUTTON_Y:
            return "pad_y";
        case SDL_CONTROLLER_BUTTON_START:
            return "pad_start";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "pad_back";
        // The D-pad shares these names with the stick; the Holder bits tell the two apart.
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "pad_left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "pad_right";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "pad_up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "pad_down";
        default:
            return {};
    }
}

}  // namespace

// keys_ gets its entries here and keeps them, so pointers from Key and FindKey, and the names
// ReleasePad passes on, stay valid.
Input::Input() {
    for (size_t i = 0; i < kCharKeys.size(); ++i)
        keys_.push_back({std::string(kCharKeys.substr(i, 1))});
    for (std::string_view name : kFunctionKeys) keys_.push_back({std::string(name)});
    for (std::string_view name : kNamedKeys) keys_.push_back({std::string(name)});
    // Pre-sized so that a frame's events never allocate.
    touches_.reserve(64);
    heldBack_.reserve(64);
    replaying_.reserve(64);
    platformFingers_.reserve(32);
    claimedFingers_.reserve(16);
}

bool Input::IsKnownKey(std::string_view key) {
    // An empty key falls through to the name tables, where it is not found.
    if (key.size() == 1) return kCharKeys.find(key[0]) != std::string_view::npos;
    auto in = [key](const auto& names) {
        return std::find(std::begin(names), std::end(names), key) != std::end(names);
    };
    return in(kFunctionKeys) || in(kNamedKeys);
}

bool Input::IsKeyFinger(int finger) { return finger >= kFirstKeyFinger; }

Input::KeyState* Input::Key(std::string_view name) {
    for (KeyState& k : keys_)
        if (k.name == name) return &k;
    return nullptr;
}

const Input::KeyState* Input::FindKey(std::string_view name) const {
    for (const KeyState& k : keys_)
        if (k.name == name) return &k;
    return nullptr;
}

bool Input::GetKeyDown(std::string_view key) const {
    const KeyState* k = FindKey(key);
    // The edge lasts until BeginFrame, even if the key has gone up again, so a tapped key can read
    // as down here while GetKey says false.
    return k && k->pressed;
}

bool Input::GetKey(std::string_view key) const {
    const KeyState* k = FindKey(key);
    return k && k->holders != 0;
}

bool Input::GetKeyUp(std::string_view key) const {
    const KeyState* k = FindKey(key);
    return k && k->released;
}

const Input::NamedControl* Input::FindControl(std::string_view name) const {
    // Axes and buttons share one list and the first entry of a name answers. A button read as an
    // axis gives 0 or 1, since its negative side is empty.
    for (const NamedControl& c : controls_)
        if (c.name == name) return &c;
    return nullptr;
}

bool Input::AnyHeld(const std::vector<std::string>& keys) const {
    return std::any_of(keys.begin(), keys.end(),
                       [this](const std::string& k) { return GetKey(k); });
}

float Input::GetAxisRaw(std::string_view axis) const {
    const NamedControl* c = FindControl(axis);
    if (!c) return 0;
    // Each side counts once however many of its keys are held: two negative keys still give -1.
    return (AnyHeld(c->positive) ? 1.0f : 0.0f) - (AnyHeld(c->negative) ? 1.0f : 0.0f);
}

bool Input::GetButton(std::string_view button) const {
    const NamedControl* c = FindControl(button);
    return c && AnyHeld(c->positive);
}

bool Input::GetButtonDown(std::string_view button) const {
    const NamedControl* c = FindControl(button);
    return c && std::any_of(c->positive.begin(), c->positive.end(),
                            [this](const std::string& k) { return GetKeyDown(k); });
}

bool Input::GetButtonUp(std::string_view button) const {
    const NamedControl* c = FindControl(button);
    // While another key of the button is held, the release of one key does not count. With "space"
    // and "pad_a" both down, letting go of "space" gives false, and letting go of "pad_a" later
    // gives true.
    if (!c || AnyHeld(c->positive)) return false;
    return std::any_of(c->positive.begin(), c->positive.end(),
                       [this](const std::string& k) { return GetKeyUp(k); });
}

void Input::BindAxis(std::string axis, std::vector<std::string> negativeKeys,
                     std::vector<std::string> positiveKeys) {
    controls_.push_back({std::move(axis), std::move(negativeKeys), std::move(positiveKeys)});
}

void Input::BindButton(std::string button, std::vector<std::string> keys) {
    controls_.push_back({std::move(button), {}, std::move(keys)});
}

void Input::BindKeyToTouch(std::string key, Vec2 viewport) {
    // The number follows from the binding's place in the list: the first gets 2000, the second
    // 2001.
    int finger = kFirstKeyFinger + static_cast<int>(touchBindings_.size());
    touchBindings_.push_back({std::move(key), viewport, finger});
}

void Input::BindKeyToUiPress(std::string key) { uiKeys_.push_back(std::move(key)); }

void Input::BeginFrame() {
    // Ended touches must go before the next step, which would otherwise turn them stationary and
    // keep them on the list.
    std::erase_if(touches_, [](const Touch& t) { return IsEnded(t.phase); });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
    for (KeyState& k : keys_) k.pressed = k.released = false;
    uiPressed_ = false;
    uiPressClaimed_ = false;
    // SetFinger may add to heldBack_ again during the replay, so the events are moved out first.
    // Swapping also keeps the reserved storage of both lists. The replay comes after the resets
    // above, or its phases would be wiped at once.
    replaying_.swap(heldBack_);
    for (const FingerEvent& e : replaying_) SetFinger(e.finger, e.phase, e.screen);
    replaying_.clear();
}

Touch* Input::FindTouch(int finger) {
    for (Touch& t : touches_)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

bool Input::IsHeldBack(int finger) const {
    return std::any_of(heldBack_.begin(), heldBack_.end(),
                       [finger](const FingerEvent& e) { return e.finger == finger; });
}

// A phase the game has not seen yet (began, or ended) is never overwritten within the frame:
// the change waits for the next one, and so does everything after it for that finger.
void Input::SetFinger(int finger, TouchPhase phase, Vec2 screen) {
    Touch* t = FindTouch(finger);
    bool live = t && !IsEnded(t->phase);
    // Example: down, up and down again in one frame. The first Began is listed, and the Ended and
    // second Began wait. The next frame applies the Ended and puts the Began back, because the
    // ended touch is still listed. The frame after that removes the old touch and starts the new
    // one.
    bool holdBack = IsHeldBack(finger);
    switch (phase) {
        case TouchPhase::Began:
            holdBack = holdBack || (t && !live);
            // A Began for a finger that is already down is dropped.
            if (!holdBack && !t) touches_.push_back({finger, phase, screen});
            break;
        case TouchPhase::Moved:
            if (!holdBack && live) {
                t->position = screen;
                // A touch that moves in its first frame takes the new position but still reads as
                // Began.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            holdBack = holdBack || (live && t->phase == TouchPhase::Began);
            if (!holdBack && live) {
                t->phase = phase;
                t->position = screen;
            }
            break;
        case TouchPhase::Stationary:
            return;
    }
    if (holdBack) heldBack_.push_back({finger, phase, screen});
}

void Input::PressUi(Vec2 screen) {
    // There is one UI press per frame; a later one replaces the position of an earlier one.
    uiPressed_ = true;
    uiPressPos_ = screen;
}

bool Input::InReservedArea(Vec2 screen) const {
    // Without a screen size the divisions below would have no meaning, so nothing is reserved.
    if (screen_.x <= 0 || screen_.y <= 0) return false;
    // Pixels count from the top and the viewport from the bottom: on 1280 x 720, y 180 becomes 1 -
    // 0.25 = 0.75. The upper edges are left out, so a rectangle whose corners are equal contains
    // no point.
    float x = screen.x / screen_.x, y = 1.0f - screen.y / screen_.y;
    return x >= reservedMin_.x && x < reservedMax_.x && y >= reservedMin_.y && y < reservedMax_.y;
}

bool Input::Claim(Vec2 screen) {
    // On true, the caller must not start a touch and must also swallow the rest of that finger's
    // events.
    if (!InReservedArea(screen)) return false;
    PressUi(screen);
    uiPressClaimed_ = true;
    return true;
}

// A key that goes down and up within the frame: seen as pressed in it.
void Input::TapKey(std::string_view name) {
    SetKeyHeld(name, kButton, true);
    SetKeyHeld(name, kButton, false);
}

void Input::SetKeyHeld(std::string_view name, unsigned holders, bool held) {
    KeyState* k = Key(name);
    if (!k) return;
    bool was = k->holders != 0;
    // An edge is set only when the first holder arrives or the last one leaves. With the stick
    // holding "pad_left" (2), pressing the D-pad gives 3 and no edge; centring the stick leaves 1,
    // still held; releasing the D-pad gives 0 and sets released.
    k->holders = held ? k->holders | holders : k->holders & ~holders;
    bool is = k->holders != 0;
    if (was != is) (is ? k->pressed : k->released) = true;
}

void Input::EndEvents() {
    for (const Binding& b : touchBindings_) {
        const KeyState* k = FindKey(b.key);
        if (!k) continue;
        Vec2 at = ViewportToScreen(b.viewport);
        // Began goes before Ended, so a key tapped within the frame starts its touch now and ends
        // it in the next frame. A held key that is let go and pressed again within the frame keeps
        // its touch: no Ended is sent, and the Began is dropped.
        if (k->pressed) SetFinger(b.finger, TouchPhase::Began, at);
        if (k->released && k->holders == 0) SetFinger(b.finger, TouchPhase::Ended, at);
    }
    for (const std::string& key : uiKeys_)
        if (GetKeyDown(key)) PressUi(screen_ * 0.5f);
}

// Platform finger ids are arbitrary 64-bit numbers; the game sees small ones, lowest free
// first, never one still on the screen.
void Input::HandleFinger(long long platformId, TouchPhase phase, Vec2 screen) {
    auto known =
        std::find_if(platformFingers_.begin(), platformFingers_.end(),
                     [platformId](const PlatformFinger& f) { return f.platformId == platformId; });
    if (phase == TouchPhase::Began) {
        // A claimed finger is not entered in platformFingers_, so its later moves and its end find
        // no entry and are dropped.
        if (known != platformFingers_.end() || Claim(screen)) return;
        // A finger lifted in this frame still holds its number: if 0 has just ended, a new touch
        // gets 1. The search stops at 999, short of the mouse's number.
        int finger = 0;
        while ((FindTouch(finger) || IsHeldBack(finger)) && finger < kMouseFinger - 1) ++finger;
        platformFingers_.push_back({platformId, finger});
        SetFinger(finger, phase, screen);
        PressUi(screen);
        return;
    }
    if (known == platformFingers_.end()) return;
    SetFinger(known->finger, phase, screen);
    // The platform's id is forgotten at once, so a reused id starts a new touch, while the old one
    // stays listed until the game has seen it end.
    if (IsEnded(phase)) platformFingers_.erase(known);
}

void Input::HandleStick(float x) {
    // Both names are in kNamedKeys, so the lookups succeed; they are used without a null test and
    // must stay in that table.
    const KeyState* left = FindKey("pad_left");
    const KeyState* right = FindKey("pad_right");
    bool leftHeld = left->holders & kStick, rightHeld = right->holders & kStick;
    // The threshold depends on whether the stick already holds the key: at -0.4 a held "pad_left"
    // stays held, but a free one is not pressed. It is pressed below -0.5 and let go at -0.35.
    SetKeyHeld("pad_left", kStick, leftHeld ? x < -kStickRelease : x < -kStickPress);
    SetKeyHeld("pad_right", kStick, rightHeld ? x > kStickRelease : x > kStickPress);
}

// A pad that goes away must not leave its buttons held.
void Input::ReleasePad() {
    for (KeyState& k : keys_)
        if (k.name.starts_with("pad_")) SetKeyHeld(k.name, kButton | kStick, false);
}

void Input::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse is handled as such
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            HandleFinger(e.tfinger.fingerId, phase,
                         {e.tfinger.x * screen_.x, e.tfinger.y * screen_.y});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also report a touch as a mouse event; that copy is skipped, since the finger
            // events have already made the touch.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            Vec2 at{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down == mouseDown_) return;
            mouseDown_ = down;
            // mouseClaimed_ lasts until the button is released, so a drag out of the reserved area
            // makes no touch either.
            if (down && Claim(at)) {
                mouseClaimed_ = true;
                return;
            }
            if (!down && mouseClaimed_) {
                mouseClaimed_ = false;
                return;
            }
            SetFinger(kMouseFinger, down ? TouchPhase::Began : TouchPhase::Ended, at);
            if (down) PressUi(at);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_ || mouseClaimed_) return;
            SetFinger(kMouseFinger, TouchPhase::Moved,
                      {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return;
            if (std::string_view name = KeyName(e.key.keysym.sym); !name.empty())
                SetKeyHeld(name, kButton, e.type == SDL_KEYDOWN);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL sends button and axis events only for controllers that are open. Here which is a
            // device index, while the removal event below carries an instance id.
            SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which))
                SDL_GameControllerClose(pad);
            ReleasePad();
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (std::string_view name = PadButtonName(e.cbutton.button); !name.empty())
                SetKeyHeld(name, kButton, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) HandleStick(e.caxis.value / 32767.0f);
            break;
        case SDL_WINDOWEVENT:
            // quit_ is only ever set, so a request stays in force over later frames.
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !ignoreFocus_) TapKey("focus_lost");
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (!ignoreFocus_) TapKey("focus_lost");
            break;
        case SDL_QUIT:
            quit_ = true;
            break;
        default:
            break;
    }
}

void Input::InjectTouch(int finger, TouchPhase phase, Vec2 viewport) {
    Vec2 at = ViewportToScreen(viewport);
    auto claimed = std::find(claimedFingers_.begin(), claimedFingers_.end(), finger);
    // A claimed finger is ignored up to and including its end; after that the number can start a
    // touch again.
    if (claimed != claimedFingers_.end()) {
        if (IsEnded(phase)) claimedFingers_.erase(claimed);
        return;
    }
    // A finger that is still listed is not offered to the reserved area; SetFinger then drops its
    // Began or holds it back.
    if (phase == TouchPhase::Began && !FindTouch(finger) && Claim(at)) {
        claimedFingers_.push_back(finger);
        return;
    }
    SetFinger(finger, phase, at);
    if (phase == TouchPhase::Began) PressUi(at);
}

// Injected keys use the same holder bit as real ones, so an injected release also lets go of a key
// held on the keyboard.
void Input::InjectKey(std::string_view key, bool down) { SetKeyHeld(key, kButton, down); }

// This makes no touch and does not look at the reserved area.
void Input::InjectUiPress(Vec2 viewport) { PressUi(ViewportToScreen(viewport)); }

}  // namespace nb
