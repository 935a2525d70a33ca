// Touch areas and counts of the hero's three virtual buttons.
#include <vector>

#include "PlayerSceneFixture.h"
#include "platform/Render.h"
#include "player/PlayerMobileInput.h"

namespace nb::test {
namespace {

// Feeds made-up touches to the input component and checks the direction, jump edges and finger
// counts it derives from them. The scene holds just a camera and an object with that component, so
// no physics or animation takes part. A touch set by a test has its effect in the next frame,
// which is why each step is a touch, a frame, then the checks. Counts tell how many fingers hold a
// button, and the outputs follow from them.
class PlayerInputTest : public PlayerSceneFixture {
protected:
    PlayerInputTest() {
        GameObject* cam = Object("Camera", {0, 0, -10});
        cam->AddComponent<Camera>();
        GameObject* hero = Object("Hero", {0, 0, 0});
        in = hero->AddComponent<PlayerMobileInput>();
        world.Activate({cam, hero});
    }
    PlayerMobileInput* in = nullptr;
};

// A touch position as a fraction of the screen, with the outputs expected one frame after it
// begins.
struct AreaCase {
    Vec2 at;
    float horizontal;
    bool jump;
};

TEST_F(PlayerInputTest, EachScreenAreaIsOneButton) {
    // The points sit close to the borders: 0.29 and 0.31 lie on either side of the line between
    // run buttons and jump area, 0.49 and 0.51 on either side of the middle. At exactly x = 0.5 in
    // the lower part, no button is hit.
    const AreaCase cases[] = {
        {{0.8f, 0.1f}, 1, false},   {{0.2f, 0.1f}, -1, false},   {{0.5f, 0.1f}, 0, false},
        {{0.51f, 0.29f}, 1, false}, {{0.49f, 0.29f}, -1, false}, {{0.2f, 0.31f}, 0, true},
        {{0.8f, 0.95f}, 0, true},   {{0.5f, 0.5f}, 0, true},
    };
    int finger = 0;
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "touch at " << c.at.x << ", " << c.at.y);
        // A new finger number for each case keeps the touches apart.
        Touch(++finger, TouchPhase::Began, c.at);
        Frame();
        EXPECT_EQ(in->Horizontal, c.horizontal);
        EXPECT_EQ(in->JumpPressed, c.jump);
        EXPECT_EQ(in->isJumpDown, c.jump);
        // One finger may raise only one of the three counts, and none on the dividing line.
        EXPECT_EQ(in->leftCount + in->rightCount + in->jumpCount,
                  c.horizontal != 0 || c.jump ? 1 : 0);
        Touch(finger, TouchPhase::Ended, c.at);
        Frame();
        EXPECT_EQ(in->Horizontal, 0);
        EXPECT_EQ(in->JumpReleased, c.jump);
        Frame();  // the finger is gone from the screen
    }
}

TEST_F(PlayerInputTest, BothDirectionsHeldCancel) {
    Touch(1, TouchPhase::Began, kLeftButton);
    Touch(2, TouchPhase::Began, kRightButton);
    Frame();
    EXPECT_EQ(in->Horizontal, 0);
    // The direction is 0 because left and right cancel, not because the presses were dropped: both
    // buttons still read as down.
    EXPECT_TRUE(in->isLeftDown);
    EXPECT_TRUE(in->isRightDown);
    Touch(2, TouchPhase::Ended, kRightButton);
    Frame();
    EXPECT_EQ(in->Horizontal, -1);
}

// One frame of a slide: where the finger is, and the outputs expected after that frame.
struct SlideStep {
    TouchPhase phase;
    Vec2 at;
    float horizontal;
    bool jumpReleased;
};

// A thumb that began on a run button runs toward the half of the screen it is on now; one that
// began in the jump area is a jump touch wherever it goes.
TEST_F(PlayerInputTest, ASlidThumbRunsTheWayOfTheButtonItIsOn) {
    // The second slide shows that height no longer matters once a thumb began on a run button: at
    // y = 0.6 it still runs right, and lifting it there releases no jump. The third is the
    // reverse: over the run button it gives no direction, and its end is a jump release.
    const struct {
        const char* name;
        std::vector<SlideStep> steps;
    } slides[] = {
        {"left onto right and back",
         {{TouchPhase::Began, kLeftButton, -1, false},
          {TouchPhase::Moved, kRightButton, 1, false},
          {TouchPhase::Stationary, kRightButton, 1, false},
          {TouchPhase::Moved, {0.5f, 0.1f}, 0, false},
          {TouchPhase::Moved, kLeftButton, -1, false},
          {TouchPhase::Ended, kLeftButton, 0, false}}},
        {"right, up into the jump area, lifted there",
         {{TouchPhase::Began, kRightButton, 1, false},
          {TouchPhase::Moved, {0.8f, 0.6f}, 1, false},
          {TouchPhase::Ended, {0.8f, 0.6f}, 0, false}}},
        {"jump, down onto a run button",
         {{TouchPhase::Began, kJumpArea, 0, false},
          {TouchPhase::Moved, kRightButton, 0, false},
          {TouchPhase::Ended, kRightButton, 0, true}}},
    };
    for (const auto& slide : slides) {
        SCOPED_TRACE(slide.name);
        for (const SlideStep& step : slide.steps) {
            Touch(1, step.phase, step.at);
            Frame();
            EXPECT_EQ(in->Horizontal, step.horizontal);
            EXPECT_EQ(in->JumpReleased, step.jumpReleased);
        }
        Frame();  // the finger is gone from the screen
        // A finger that changed buttons on its way must not leave a count behind on the one it
        // left, or that button would stay held.
        EXPECT_EQ(in->leftCount + in->rightCount + in->jumpCount, 0);
    }
}

TEST_F(PlayerInputTest, JumpEdgesLastOneFrameAndFollowTheFirstAndLastFinger) {
    Touch(1, TouchPhase::Began, kJumpArea);
    Frame();
    EXPECT_TRUE(in->JumpPressed);
    Frame();
    EXPECT_FALSE(in->JumpPressed);
    EXPECT_TRUE(in->isJumpDown);

    // The count goes from 1 to 2; a press is reported only when it leaves 0.
    Touch(2, TouchPhase::Began, {0.2f, 0.8f});
    Frame();
    EXPECT_FALSE(in->JumpPressed) << "a second finger on the held jump area is no new press";
    EXPECT_EQ(in->jumpCount, 2);

    Touch(1, TouchPhase::Ended, kJumpArea);
    Frame();
    // One finger still holds the area, so the count drops to 1 and the release waits for the last
    // one.
    EXPECT_FALSE(in->JumpReleased);
    Touch(2, TouchPhase::Ended, {0.2f, 0.8f});
    Frame();
    EXPECT_TRUE(in->JumpReleased);
    EXPECT_FALSE(in->isJumpDown);
    Frame();
    EXPECT_FALSE(in->JumpReleased);
}

TEST_F(PlayerInputTest, SwitchedOffOrScriptedInputKeepsItsOutputsThenReadsWhatIsHeldNow) {
    Touch(1, TouchPhase::Began, kRightButton);
    Frame();
    in->SetEnabled(false);
    // Both changes happen while the component is off, so it never handles the end of finger 1 in
    // the frame where it occurs.
    Touch(1, TouchPhase::Ended, kRightButton);
    Touch(2, TouchPhase::Began, kLeftButton);
    Frame();
    EXPECT_EQ(in->Horizontal, 1);
    EXPECT_EQ(in->rightCount, 1) << "nothing is counted while off";
    in->SetEnabled(true);
    // This flag freezes the outputs as well, though the component is enabled again.
    in->dontUpdate = true;
    Frame();
    EXPECT_EQ(in->Horizontal, 1);
    in->dontUpdate = false;
    Frame();
    // The counts must be rebuilt from the fingers on the screen now. Relying on the missed end of
    // finger 1 would leave right held for good.
    EXPECT_EQ(in->Horizontal, -1) << "right was let go and left pressed meanwhile";
    EXPECT_EQ(in->rightCount, 0);
    EXPECT_EQ(in->leftCount, 1);
    Touch(2, TouchPhase::Ended, kLeftButton);
    Frames(2);
    EXPECT_EQ(in->Horizontal, 0);
    EXPECT_EQ(in->leftCount, 0);
}

TEST_F(PlayerInputTest, ResetInputBufferForgetsHeldButtonsButNotOutputs) {
    Touch(1, TouchPhase::Began, kLeftButton);
    Touch(2, TouchPhase::Began, kJumpArea);
    Frame();
    in->ResetInputBuffer();
    // The reset clears counts and down flags at once, but the outputs keep the last frame's values
    // until the next frame runs.
    EXPECT_EQ(in->Horizontal, -1);
    EXPECT_TRUE(in->JumpPressed);
    EXPECT_EQ(in->leftCount + in->jumpCount, 0);
    EXPECT_FALSE(in->isLeftDown || in->isJumpDown);
    Frame();
    EXPECT_EQ(in->Horizontal, -1) << "the thumb still on the left button runs on";
    EXPECT_FALSE(in->isJumpDown) << "a jump touch held on is no press of its own";
    // Finger 2 is still on the jump area but no longer counted, so finger 3 takes the count from 0
    // to 1.
    Touch(3, TouchPhase::Began, {0.2f, 0.8f});
    Frame();
    EXPECT_TRUE(in->JumpPressed) << "so a new jump touch is a press";
    Touch(3, TouchPhase::Ended, {0.2f, 0.8f});
    Frame();
    EXPECT_TRUE(in->JumpReleased);
    // Finger 3 has already given the release for its own press; finger 2 lost its claim to one in
    // the reset.
    Touch(2, TouchPhase::Ended, kJumpArea);
    Frame();
    EXPECT_FALSE(in->JumpReleased) << "a jump forgotten by the reset is not released again";
}

}  // namespace
}  // namespace nb::test
