// How the hero's action becomes its facing and exactly one animation bool.
#include "PlayerSceneFixture.h"
#include "platform/Animator.h"
#include "platform/Render.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerMobileInput.h"
#include "player/PlayerState.h"

namespace nb::test {
namespace {

// Drives a hero's PlayerState one action at a time and reads back what the animator and the sprite
// end up showing. The tests write playerAction or playerDirection straight into the component, run
// a frame, and then check the bools, the current animation state or the flip. The controller and
// the mobile input are disabled first, because they would write the action as well. OnlyBool folds
// the bools listed here into one name to compare, so a new animation bool has to be added to this
// list to be noticed.
constexpr const char* kBools[] = {"isIdle",    "isJumping", "isAttacking", "isRecovering",
                                  "isRunning", "isHurt",    "isFalling",   "isOnSlope"};

class PlayerStateTest : public PlayerSceneFixture {
protected:
    PlayerStateTest() {
        Block({0, -0.5f}, {40, 1});
        hero = Hero({0, 0.5f});
        Frames(3);
        // Nobody else writes the action in these tests.
        hero->GetComponent<PlatformPlayerController>()->SetEnabled(false);
        hero->GetComponent<PlayerMobileInput>()->SetEnabled(false);
        state = hero->GetComponent<PlayerState>();
        body = hero->GetComponent<Rigidbody2D>();
        animator = state->animationController;
    }

    // Runs one frame after the write, so the bools can be read on return. The animator's state is
    // read a further Frame later by the tests below.
    void Show(PlayerAction action) {
        state->playerAction = action;
        Frame();
    }
    /// The one bool that is set, or "" when none or several are.
    std::string OnlyBool() const {
        std::string found;
        for (const char* b : kBools)
            if (animator->GetBool(b)) {
                // found is filled only by an earlier match, so a second set bool ends the search:
                // isIdle and isHurt together give "", not "isIdle".
                if (!found.empty()) return "";
                found = b;
            }
        return found;
    }

    GameObject* hero = nullptr;
    PlayerState* state = nullptr;
    Rigidbody2D* body = nullptr;
    Animator* animator = nullptr;
};

TEST_F(PlayerStateTest, EachActionShowsItsOwnBoolAndState) {
    struct Case {
        PlayerAction action;
        const char* parameter;
        const char* animState;
    };
    // The hero is shared by all the cases, so their order counts: Jump follows Running, because
    // straight after Hurt it would show isFalling.
    const Case cases[] = {
        {PlayerAction::Running, "isRunning", "run"},
        {PlayerAction::Jump, "isJumping", "jump"},
        {PlayerAction::Falling, "isFalling", "fall"},
        {PlayerAction::Attack, "isAttacking", "attack"},
        {PlayerAction::Recover, "isRecovering", "recover"},
        {PlayerAction::Hurt, "isHurt", "hurt"},
        {PlayerAction::Idle, "isIdle", "idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        Show(c.action);
        EXPECT_EQ(OnlyBool(), c.parameter);
        Frame();
        EXPECT_EQ(animator->currentStateName(), c.animState);
    }
}

TEST_F(PlayerStateTest, TheSameActionTwiceChangesNoParameter) {
    Show(PlayerAction::Running);
    animator->SetBool("isHurt", true);  // a stray bool survives while the action stays
    Show(PlayerAction::Running);
    EXPECT_TRUE(animator->GetBool("isHurt"));
    EXPECT_TRUE(animator->GetBool("isRunning"));
    // A changed action has to clear the stray isHurt along with isRunning, or OnlyBool would
    // return "".
    Show(PlayerAction::Falling);
    EXPECT_EQ(OnlyBool(), "isFalling");
}

TEST_F(PlayerStateTest, HurtStraightToJumpShowsFalling) {
    Show(PlayerAction::Hurt);
    Show(PlayerAction::Jump);
    EXPECT_EQ(OnlyBool(), "isFalling");
    // Only the animation is replaced: the recorded action is still Jump.
    EXPECT_EQ(state->lastPlayerActon, PlayerAction::Jump);
    // With Running in between, the same Jump shows its own bool, so the replacement depends on the
    // action just before it.
    Show(PlayerAction::Running);
    Show(PlayerAction::Jump);
    EXPECT_EQ(OnlyBool(), "isJumping");
}

TEST_F(PlayerStateTest, SlopesShowRunningOrIdleByHorizontalSpeed) {
    for (PlayerAction slope : {PlayerAction::SlidingDownSlope, PlayerAction::ClimbingUpSlope}) {
        SCOPED_TRACE(static_cast<int>(slope));
        Show(PlayerAction::Running);
        body->SetVelocity({0, 0});
        Show(slope);
        EXPECT_EQ(OnlyBool(), "isIdle");
        EXPECT_EQ(state->tempPlayerAction, PlayerAction::Idle);
        EXPECT_EQ(state->lastPlayerActon, slope) << "the action as written";
        // The slope action is the same as in the last frame, yet the bool has to follow the new
        // speed. A repeated slope is therefore worked out again, unlike a repeated Running.
        body->SetVelocity({1, 0});
        Show(slope);
        EXPECT_EQ(OnlyBool(), "isRunning");
        body->SetVelocity({0, 0});
    }
}

TEST_F(PlayerStateTest, ResetStateFiresResetOnlyWhenAttacking) {
    struct Case {
        PlayerAction action;
        const char* animStateAfter;
    };
    for (Case c : {Case{PlayerAction::Attack, "idle"}, Case{PlayerAction::Running, "run"}}) {
        SCOPED_TRACE(c.animStateAfter);
        Show(c.action);
        Frame();
        state->ResetState();
        // No frame has run since ResetState, so the bools are cleared by the call itself.
        EXPECT_EQ(OnlyBool(), "") << "every bool cleared";
        EXPECT_EQ(state->playerAction, PlayerAction::Idle);
        EXPECT_EQ(state->lastPlayerActon, PlayerAction::Idle);
        Frame();
        EXPECT_EQ(animator->currentStateName(), c.animStateAfter);
        // With every bool clear the run state stayed where it was; this call is what brings it to
        // idle.
        state->SetIdleAnimation();
        Frame();
        EXPECT_EQ(animator->currentStateName(), "idle");
    }
}

TEST_F(PlayerStateTest, FacingMirrorsTheSpriteAndIdleKeepsIt) {
    SpriteRenderer* sprite = state->sprite;
    state->playerDirection = PlayerDirection::Left;
    Frame();
    EXPECT_TRUE(sprite->flipX);
    // Left came first so that flipX is true here; an Idle that put the sprite back to its default
    // would show.
    state->playerDirection = PlayerDirection::Idle;
    Frame();
    EXPECT_TRUE(sprite->flipX);
    state->playerDirection = PlayerDirection::Right;
    Frame();
    EXPECT_FALSE(sprite->flipX);
}

}  // namespace
}  // namespace nb::test
