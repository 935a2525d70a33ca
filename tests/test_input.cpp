// Touches, mouse, keys, gamepad and injected events as the game reads them frame by frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>

#include "platform/Input.h"

namespace nb {
namespace {

// Builds synthetic SDL events, feeds them to an Input one frame at a time and checks what it then
// reports as touches, UI presses, keys, buttons and axes. Small builders fill in the SDL events,
// the fixture's Frame passes them between BeginFrame and EndEvents, and Touches flattens the touch
// list into one string, so a single comparison covers ids, phases, positions and order. State
// carries over from frame to frame inside a test, so the order of the Frame calls matters, and an
// empty Frame() still counts as a step.
const char* PhaseName(TouchPhase p) {
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return names[static_cast<int>(p)];
}

// "finger:Phase@x,y" for every touch, in the order the input reports them.
std::string Touches(const Input& in) {
    // With no touches the result is an empty string, which the tests use to check that a finger is
    // gone. The separator goes before every entry but the first.
    std::ostringstream s;
    for (int i = 0; i < in.touchCount(); ++i) {
        const Touch& t = in.GetTouch(i);
        s << (i ? " " : "") << t.fingerId << ":" << PhaseName(t.phase) << "@" << t.position.x << ","
          << t.position.y;
    }
    return s.str();
}

// x and y are fractions of the screen with y running down, as SDL reports fingers: 0.25, 0.5 on
// the 400 by 200 test screen is 100,100. The touchId only has to differ from SDL_MOUSE_TOUCHID, or
// the finger would be ignored.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Unlike Finger, this takes pixels. The default which of 0 stands for a real mouse; passing
// SDL_TOUCH_MOUSEID marks an event SDL made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event PadButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
}

// x must stay within -1 to 1 so that the scaled value fits a Sint16; 0.6 becomes 19660.
SDL_Event StickX(float x) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = static_cast<Sint16>(x * 32767);
    return e;
}

struct InputTest : ::testing::Test {
    Input in;
    // Width and height differ, so swapped axes would show up in the expected positions.
    void SetUp() override { in.SetScreenSize({400, 200}); }
    // One frame of input as the engine gathers it.
    void Frame(std::initializer_list<SDL_Event> events = {}) {
        // The order matters: events, real or injected, go in after BeginFrame, and the results are
        // read after EndEvents.
        in.BeginFrame();
        for (const SDL_Event& e : events) in.HandleEvent(e);
        in.EndEvents();
    }
};

// Began and Ended each last one frame, and a finger that gets no event in a frame turns Stationary
// where it was. The release carries its own position, so Ended is at 0.75 * 400 = 300 and not at
// the last move's 200. The UI press lasts only for the Began frame.
TEST_F(InputTest, FingerGoesThroughBeganStationaryMovedEndedThenGone) {
    Frame({Finger(SDL_FINGERDOWN, 91, 0.25f, 0.5f)});
    EXPECT_EQ(Touches(in), "0:Began@100,100");
    EXPECT_TRUE(in.uiPressed());
    EXPECT_FLOAT_EQ(in.uiPressPosition().x, 100);
    Frame();
    EXPECT_EQ(Touches(in), "0:Stationary@100,100");
    EXPECT_FALSE(in.uiPressed());
    Frame({Finger(SDL_FINGERMOTION, 91, 0.5f, 0.5f)});
    EXPECT_EQ(Touches(in), "0:Moved@200,100");
    Frame();
    EXPECT_EQ(Touches(in), "0:Stationary@200,100");
    Frame({Finger(SDL_FINGERUP, 91, 0.75f, 0.5f)});
    EXPECT_EQ(Touches(in), "0:Ended@300,100");
    Frame();
    EXPECT_EQ(Touches(in), "");
}

// A touch shows one phase per frame, so the release is held back until the next one. The move is
// folded into Began, giving 200,100 instead of 100,100, and the release position, 0.25 * 200 = 50,
// appears only with Ended.
TEST_F(InputTest, TapWithinOneFrameIsSeenAsBeganThenEnded) {
    Frame({Finger(SDL_FINGERDOWN, 5, 0.25f, 0.5f), Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f),
           Finger(SDL_FINGERUP, 5, 0.5f, 0.25f)});
    EXPECT_EQ(Touches(in), "0:Began@200,100");
    Frame();
    EXPECT_EQ(Touches(in), "0:Ended@200,50");
    Frame();
    EXPECT_EQ(Touches(in), "");
}

TEST_F(InputTest, PlatformFingersGetTheLowestFreeSmallIds) {
    // Too large for 32 bits, so an id cut down to an int would not pass for the platform's own.
    const SDL_FingerID big = 1LL << 40;
    Frame({Finger(SDL_FINGERDOWN, big, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, big + 1, 0.2f, 0.2f)});
    EXPECT_EQ(Touches(in), "0:Began@40,20 1:Began@80,40");
    Frame({Finger(SDL_FINGERUP, big, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, big + 2, 0.3f, 0.3f)});
    // 0 is still on the screen (ended this frame), so the new finger cannot take it yet.
    EXPECT_EQ(Touches(in), "0:Ended@40,20 1:Stationary@80,40 2:Began@120,60");
    // An empty frame drops the ended finger, which frees id 0 for the next one. The list keeps
    // order of arrival, so the reused 0 comes last.
    Frame();
    Frame({Finger(SDL_FINGERDOWN, big + 3, 0.5f, 0.5f)});
    EXPECT_EQ(Touches(in), "1:Stationary@80,40 2:Stationary@120,60 0:Began@200,100");
}

TEST_F(InputTest, FingerFromTheMouseDeviceIsIgnored) {
    SDL_Event e = Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    // SDL marks touches it makes from the mouse with this id. Counting them would report one click
    // twice, since the left button is already finger 1000.
    e.tfinger.touchId = SDL_MOUSE_TOUCHID;
    Frame({e});
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(InputTest, LeftMouseButtonIsFinger1000) {
    Frame({MouseMotion(10, 10), MouseButton(SDL_MOUSEBUTTONDOWN, 30, 40)});
    EXPECT_EQ(Touches(in), "1000:Began@30,40");
    EXPECT_TRUE(in.uiPressed());
    EXPECT_FLOAT_EQ(in.uiPressPosition().y, 40);
    Frame({MouseMotion(50, 60)});
    EXPECT_EQ(Touches(in), "1000:Moved@50,60");
    Frame({MouseButton(SDL_MOUSEBUTTONUP, 55, 65)});
    EXPECT_EQ(Touches(in), "1000:Ended@55,65");
    // With the button up, motion makes no touch, just as the motion before the press left Began at
    // the press's own 30,40.
    Frame({MouseMotion(70, 70)});
    EXPECT_EQ(Touches(in), "");
}

TEST_F(InputTest, MouseEventsMadeFromTouchesAndOtherButtonsAreIgnored) {
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 30, 40, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
           MouseButton(SDL_MOUSEBUTTONDOWN, 30, 40, SDL_BUTTON_RIGHT)});
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.uiPressed());
}

TEST_F(InputTest, KeyEdgesLastOneFrameAndRepeatsAreIgnored) {
    Frame({Key(SDL_KEYDOWN, SDLK_LEFT)});
    EXPECT_TRUE(in.GetKeyDown("left"));
    EXPECT_TRUE(in.GetKey("left"));
    // An auto-repeat must not raise a second down edge, yet the key still reads as held.
    Frame({Key(SDL_KEYDOWN, SDLK_LEFT, 1)});
    EXPECT_FALSE(in.GetKeyDown("left"));
    EXPECT_TRUE(in.GetKey("left"));
    Frame({Key(SDL_KEYUP, SDLK_LEFT)});
    EXPECT_TRUE(in.GetKeyUp("left"));
    EXPECT_FALSE(in.GetKey("left"));
    // Both edges show in the same frame here, unlike a quick finger tap, whose end waits for the
    // next frame.
    Frame({Key(SDL_KEYDOWN, SDLK_s), Key(SDL_KEYUP, SDLK_s)});
    EXPECT_TRUE(in.GetKeyDown("s"));  // a press shorter than a frame still counts
    EXPECT_TRUE(in.GetKeyUp("s"));
    Frame();
    EXPECT_FALSE(in.GetKeyUp("left"));
    EXPECT_FALSE(in.GetKeyDown("s"));
}

// Names are matched exactly, case included, and function keys run from f1 to f12. Asking for an
// unknown name reads as not held.
TEST(InputKeys, KnownKeyNames) {
    for (const char* key : {"left", "right", "up", "down", "space", "return", "escape", "backspace",
                            "a", "z", "0", "9", "f1", "f12", "pad_a", "pad_start", "pad_down"})
        EXPECT_TRUE(Input::IsKnownKey(key)) << key;
    for (const char* key : {"", "A", "Left", "f0", "f13", "F1", "pad_z", "aa", "-"})
        EXPECT_FALSE(Input::IsKnownKey(key)) << key;
    Input in;
    EXPECT_FALSE(in.GetKey("f13"));
}

// Every key the game or its README names reaches the game by that name from the keyboard.
TEST_F(InputTest, PlatformKeysArriveByTheirNames) {
    struct Case {
        SDL_Keycode sym;
        const char* name;
    } cases[] = {{SDLK_BACKSPACE, "backspace"},
                 {SDLK_RETURN, "return"},
                 {SDLK_KP_ENTER, "return"},
                 {SDLK_ESCAPE, "escape"},
                 {SDLK_SPACE, "space"},
                 {SDLK_F1, "f1"},
                 {SDLK_F5, "f5"},
                 {SDLK_F12, "f12"},
                 {SDLK_d, "d"}};
    for (const Case& c : cases) {
        Frame({Key(SDL_KEYDOWN, c.sym)});
        EXPECT_TRUE(in.GetKeyDown(c.name)) << c.name;
        // Each case lets its key go before the next starts, so the keypad Enter gets a down edge
        // of its own although it shares the name "return" with the main key.
        Frame({Key(SDL_KEYUP, c.sym)});
        EXPECT_TRUE(in.GetKeyUp(c.name)) << c.name;
    }
}

TEST_F(InputTest, BoundKeyHoldsAVirtualFingerAtItsPoint) {
    // Bound points measure y upward from the bottom, unlike SDL fingers: 0.1 lands at (1 - 0.1) *
    // 200 = 180. The key's finger counts as a touch but not as a UI press.
    in.BindKeyToTouch("right", {0.75f, 0.1f});
    Frame({Key(SDL_KEYDOWN, SDLK_RIGHT)});
    EXPECT_EQ(Touches(in), "2000:Began@300,180");
    EXPECT_FALSE(in.uiPressed());
    Frame();
    EXPECT_EQ(Touches(in), "2000:Stationary@300,180");
    Frame({Key(SDL_KEYUP, SDLK_RIGHT)});
    EXPECT_EQ(Touches(in), "2000:Ended@300,180");
    Frame();
    EXPECT_EQ(Touches(in), "");
    // A key tapped within one frame has its finger's end put off to the next, as a real finger
    // does.
    Frame({Key(SDL_KEYDOWN, SDLK_RIGHT), Key(SDL_KEYUP, SDLK_RIGHT)});
    EXPECT_EQ(Touches(in), "2000:Began@300,180");
    Frame();
    EXPECT_EQ(Touches(in), "2000:Ended@300,180");
}

// Each key holds a finger with its own id even at the same point, so letting go of one ends only
// that finger.
TEST_F(InputTest, TwoKeysOnOneAreaAreTwoFingers) {
    in.BindKeyToTouch("left", {0.25f, 0.1f});
    in.BindKeyToTouch("a", {0.25f, 0.1f});
    Frame({Key(SDL_KEYDOWN, SDLK_LEFT)});
    Frame({Key(SDL_KEYDOWN, SDLK_a)});
    EXPECT_EQ(Touches(in), "2000:Stationary@100,180 2001:Began@100,180");
    Frame({Key(SDL_KEYUP, SDLK_LEFT)});
    EXPECT_EQ(Touches(in), "2000:Ended@100,180 2001:Stationary@100,180");
    Frame();
    EXPECT_EQ(Touches(in), "2001:Stationary@100,180");
}

TEST_F(InputTest, InjectedEventsMatchRealOnes) {
    in.BindKeyToTouch("up", {0.5f, 0.9f});
    in.BeginFrame();
    // Injected points also measure y upward, so 0.25 becomes 150. The UI press comes from this
    // touch at x 300, not from the key's finger at 200.
    in.InjectTouch(3, TouchPhase::Began, {0.75f, 0.25f});
    in.InjectKey("up", true);
    in.EndEvents();
    EXPECT_EQ(Touches(in), "3:Began@300,150 2000:Began@200,20");
    EXPECT_TRUE(in.uiPressed());
    EXPECT_FLOAT_EQ(in.uiPressPosition().x, 300);
    EXPECT_TRUE(in.GetKeyDown("up"));
    in.BeginFrame();
    in.InjectTouch(3, TouchPhase::Moved, {0.5f, 0.5f});
    in.InjectKey("up", false);
    // A UI press can be injected without a touch; y of 1 is the top edge, pixel 0. The finger that
    // only moves this frame does not press.
    in.InjectUiPress({0.25f, 1.0f});
    in.EndEvents();
    EXPECT_EQ(Touches(in), "3:Moved@200,100 2000:Ended@200,20");
    EXPECT_TRUE(in.uiPressed());
    EXPECT_FLOAT_EQ(in.uiPressPosition().x, 100);
    EXPECT_FLOAT_EQ(in.uiPressPosition().y, 0);
    in.BeginFrame();
    in.InjectTouch(3, TouchPhase::Ended, {0.5f, 0.5f});
    in.EndEvents();
    EXPECT_EQ(Touches(in), "3:Ended@200,100");
}

TEST_F(InputTest, UiKeysPressAtTheScreenCentre) {
    // The press falls at half of 400 by 200 and creates no touch, so the touch count stays 0.
    in.BindKeyToUiPress("return");
    Frame({Key(SDL_KEYDOWN, SDLK_RETURN)});
    EXPECT_TRUE(in.uiPressed());
    EXPECT_FLOAT_EQ(in.uiPressPosition().x, 200);
    EXPECT_FLOAT_EQ(in.uiPressPosition().y, 100);
    Frame();
    EXPECT_FALSE(in.uiPressed());  // holding is not pressing again
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(InputTest, GamepadButtonsAndStickWithHysteresis) {
    Frame({PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)});
    EXPECT_TRUE(in.GetKeyDown("pad_a"));
    Frame({PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A)});
    EXPECT_TRUE(in.GetKeyUp("pad_a"));

    struct Step {
        float x;
        bool left, right;
    };
    // The steps depend on their order, since the same 0.4 reads as released on the way up and held
    // on the way down. A direction switches on somewhere between 0.4 and 0.6 and off between 0.4
    // and 0.2; the negative side mirrors it.
    const Step steps[] = {{0.4f, false, false}, {0.6f, false, true},  {0.4f, false, true},
                          {0.2f, false, false}, {-0.6f, true, false}, {-0.4f, true, false},
                          {0.0f, false, false}};
    for (const Step& s : steps) {
        Frame({StickX(s.x)});
        EXPECT_EQ(in.GetKey("pad_left"), s.left) << s.x;
        EXPECT_EQ(in.GetKey("pad_right"), s.right) << s.x;
    }
}

// The D-pad and the stick are tracked as separate holders of one key, so the up edge comes only
// when the last of them lets go.
TEST_F(InputTest, DpadAndStickHoldTheSameKeyTogether) {
    Frame({PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT), StickX(-0.9f)});
    EXPECT_TRUE(in.GetKeyDown("pad_left"));
    Frame({PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT)});
    EXPECT_TRUE(in.GetKey("pad_left"));
    EXPECT_FALSE(in.GetKeyUp("pad_left"));
    Frame({StickX(0)});
    EXPECT_TRUE(in.GetKeyUp("pad_left"));
}

TEST_F(InputTest, UnpluggedPadReleasesItsButtons) {
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 12345;  // no such pad is open
    Frame({PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B), StickX(0.9f)});
    // The release does not depend on the removed id matching an open pad. Both the button and the
    // direction held by the stick get an up edge, so neither stays stuck down.
    Frame({removed});
    EXPECT_TRUE(in.GetKeyUp("pad_b"));
    EXPECT_TRUE(in.GetKeyUp("pad_right"));
}

TEST_F(InputTest, QuitAndWindowCloseAskToQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Frame({quit});
    EXPECT_TRUE(in.quitRequested());

    // A fresh Input is needed because the first one already has its quit flag set. The close event
    // takes effect as soon as it is handled, without a frame around it.
    Input other;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_FALSE(other.quitRequested());
    other.HandleEvent(close);
    EXPECT_TRUE(other.quitRequested());
}

// The named controls of the kinematic example controller, over keys, pad and stick.
TEST_F(InputTest, NamedAxisAndButtonFollowEveryKeyBoundToThem) {
    // The first list pulls the axis to -1 and the second to 1; holding both sides cancels to 0.
    // The stick acts through its key names, so -0.9 gives a full -1.
    in.BindAxis("Horizontal", {"left", "a", "pad_left"}, {"right", "d", "pad_right"});
    in.BindButton("Jump", {"up", "space", "pad_a"});
    Frame({Key(SDL_KEYDOWN, SDLK_d)});
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), 1);
    Frame({Key(SDL_KEYDOWN, SDLK_LEFT)});
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), 0) << "both ways held";
    Frame({Key(SDL_KEYUP, SDLK_d), Key(SDL_KEYUP, SDLK_LEFT), StickX(-0.9f)});
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), -1) << "the stick";
    EXPECT_EQ(in.GetAxisRaw("Vertical"), 0) << "unbound";

    Frame({StickX(0), Key(SDL_KEYDOWN, SDLK_SPACE)});
    EXPECT_TRUE(in.GetButtonDown("Jump"));
    // Space is still down from the frame before, so two keys now hold the button. It goes up only
    // once both are released.
    Frame({PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)});
    EXPECT_TRUE(in.GetButton("Jump"));
    Frame({Key(SDL_KEYUP, SDLK_SPACE)});
    EXPECT_FALSE(in.GetButtonUp("Jump")) << "the pad button still holds it";
    Frame({PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A)});
    EXPECT_TRUE(in.GetButtonUp("Jump"));
    EXPECT_FALSE(in.GetButton("Jump"));
}

}  // namespace
}  // namespace nb
