// Touch areas and counts of the hero's three virtual buttons.
#include "PlayerSceneFixture.h"
#include "platform/Render.h"
#include "player/PlayerMobileInput.h"

namespace nb::test {
namespace {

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

struct AreaCase {
    Vec2 at;
    float horizontal;
    bool jump;
};

TEST_F(PlayerInputTest, EachScreenAreaIsOneButton) {
    const AreaCase cases[] = {
        {{0.8f, 0.1f}, 1, false},   {{0.2f, 0.1f}, -1, false},   {{0.5f, 0.1f}, 0, false},
        {{0.51f, 0.29f}, 1, false}, {{0.49f, 0.29f}, -1, false}, {{0.2f, 0.31f}, 0, true},
        {{0.8f, 0.95f}, 0, true},   {{0.5f, 0.5f}, 0, true},
    };
    int finger = 0;
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "touch at " << c.at.x << ", " << c.at.y);
        Touch(++finger, TouchPhase::Began, c.at);
        Frame();
        EXPECT_EQ(in->Horizontal, c.horizontal);
        EXPECT_EQ(in->JumpPressed, c.jump);
        EXPECT_EQ(in->isJumpDown, c.jump);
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
    EXPECT_TRUE(in->isLeftDown);
    EXPECT_TRUE(in->isRightDown);
    Touch(2, TouchPhase::Ended, kRightButton);
    Frame();
    EXPECT_EQ(in->Horizontal, -1);
}

TEST_F(PlayerInputTest, FingerSlidFromLeftToRightKeepsLeftHeldUntilScreenIsEmpty) {
    Touch(1, TouchPhase::Began, kLeftButton);
    Frame();
    Touch(1, TouchPhase::Moved, kRightButton);
    Frame();
    EXPECT_EQ(in->Horizontal, -1);
    Touch(1, TouchPhase::Ended, kRightButton);
    Touch(2, TouchPhase::Began, kJumpArea);  // another finger keeps the screen touched
    Frame();
    EXPECT_EQ(in->rightCount, 0);  // clamped, never negative
    EXPECT_EQ(in->leftCount, 1);
    EXPECT_EQ(in->Horizontal, -1);
    Frames(3);
    EXPECT_EQ(in->Horizontal, -1);
    Touch(2, TouchPhase::Ended, kJumpArea);
    Frame();
    EXPECT_EQ(in->Horizontal, -1);  // the last touch ending still counts as on screen
    Frame();
    EXPECT_EQ(in->Horizontal, 0);
    EXPECT_FALSE(in->isLeftDown);
    EXPECT_EQ(in->leftCount, 0);
}

TEST_F(PlayerInputTest, JumpEdgesLastOneFrameAndFollowTheFirstAndLastFinger) {
    Touch(1, TouchPhase::Began, kJumpArea);
    Frame();
    EXPECT_TRUE(in->JumpPressed);
    Frame();
    EXPECT_FALSE(in->JumpPressed);
    EXPECT_TRUE(in->isJumpDown);

    Touch(2, TouchPhase::Began, {0.2f, 0.8f});
    Frame();
    EXPECT_FALSE(in->JumpPressed) << "a second finger on the held jump area is no new press";
    EXPECT_EQ(in->jumpCount, 2);

    Touch(1, TouchPhase::Ended, kJumpArea);
    Frame();
    EXPECT_FALSE(in->JumpReleased);
    Touch(2, TouchPhase::Ended, {0.2f, 0.8f});
    Frame();
    EXPECT_TRUE(in->JumpReleased);
    EXPECT_FALSE(in->isJumpDown);
    Frame();
    EXPECT_FALSE(in->JumpReleased);
}

TEST_F(PlayerInputTest, SwitchedOffOrScriptedInputKeepsItsOutputs) {
    Touch(1, TouchPhase::Began, kRightButton);
    Frame();
    in->SetEnabled(false);
    Touch(1, TouchPhase::Ended, kRightButton);
    Touch(2, TouchPhase::Began, kLeftButton);
    Frame();
    EXPECT_EQ(in->Horizontal, 1);
    EXPECT_EQ(in->rightCount, 1) << "endings while off are not counted";
    in->SetEnabled(true);
    in->dontUpdate = true;
    Frame();
    EXPECT_EQ(in->Horizontal, 1);
    in->dontUpdate = false;
    Frame();
    EXPECT_EQ(in->Horizontal, 1) << "the missed ending leaves right held, the missed start left";
    Touch(2, TouchPhase::Ended, kLeftButton);
    Frames(2);
    EXPECT_EQ(in->Horizontal, 0) << "an empty screen releases everything";
    EXPECT_EQ(in->rightCount, 0);
}

TEST_F(PlayerInputTest, ResetInputBufferForgetsHeldButtonsButNotOutputs) {
    Touch(1, TouchPhase::Began, kLeftButton);
    Touch(2, TouchPhase::Began, kJumpArea);
    Frame();
    in->ResetInputBuffer();
    EXPECT_EQ(in->Horizontal, -1);
    EXPECT_TRUE(in->JumpPressed);
    EXPECT_EQ(in->leftCount + in->jumpCount, 0);
    EXPECT_FALSE(in->isLeftDown || in->isJumpDown);
    Frame();
    EXPECT_EQ(in->Horizontal, 0);
    Touch(2, TouchPhase::Ended, kJumpArea);
    Frame();
    EXPECT_FALSE(in->JumpReleased) << "a jump forgotten by the reset is not released again";
}

}  // namespace
}  // namespace nb::test
