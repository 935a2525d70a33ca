// The hero's movement rules, played on the real hero prefab over small layouts.
#include <cmath>

#include "PlayerSceneFixture.h"
#include "common/Time.h"
#include "player/PlatformCollisionDectection.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerAttackState.h"
#include "player/PlayerJumpDust.h"
#include "player/PlayerMobileInput.h"
#include "player/PlayerState.h"

namespace nb::test {
namespace {

// The tests spawn the hero, steer it mainly with touches, advance whole frames and then read the
// public fields of its components. The pointers below stay null until SpawnHero or HeroOnFloor has
// run, so a test must call one of them first.
class PlayerControllerTest : public PlayerSceneFixture {
protected:
    explicit PlayerControllerTest(float dt = 0.02f) : PlayerSceneFixture(dt) {}

    /// A floor with its top at y = 0 and the hero standing on it at x.
    void HeroOnFloor(float x = 0) {
        floor = Block({0, -0.5f}, {200, 1});
        SpawnHero({x, 0.5f});
        Frames(10);  // settle
    }
    // Points every component member at the new hero and leaves floor alone. A second call
    // overwrites the pointers, so a test that spawns in a loop must destroy the earlier hero while
    // it still has them.
    void SpawnHero(Vec2 at) {
        hero = Hero(at);
        body = hero->GetComponent<Rigidbody2D>();
        controller = hero->GetComponent<PlatformPlayerController>();
        d = hero->GetComponent<PlatformCollisionDectection>();
        state = hero->GetComponent<PlayerState>();
        attack = hero->GetComponent<PlayerAttackState>();
        // Looked up at spawn time because a ground jump hangs the dust under the floor's
        // transform, where a path from the hero no longer leads.
        dust = world.FindPath(hero, "JumpDust")->GetComponent<PlayerJumpDust>();
    }
    void Hold(int finger, Vec2 at) { Touch(finger, TouchPhase::Began, at); }
    void Lift(int finger, Vec2 at) { Touch(finger, TouchPhase::Ended, at); }
    float gravity() const { return physics.gravity().y * body->GetGravityScale(); }

    GameObject* floor = nullptr;
    GameObject* hero = nullptr;
    Rigidbody2D* body = nullptr;
    PlatformPlayerController* controller = nullptr;
    PlatformCollisionDectection* d = nullptr;
    PlayerState* state = nullptr;
    PlayerAttackState* attack = nullptr;
    PlayerJumpDust* dust = nullptr;
};

TEST_F(PlayerControllerTest, LettingGoOrHoldingBothStopsAtOnceOnFlatGround) {
    HeroOnFloor();
    // Both passes use the same hero, so the lifts and two frames at the end release whichever
    // fingers a pass left down before the next one starts.
    for (bool both : {false, true}) {
        SCOPED_TRACE(both ? "both held" : "let go");
        Hold(1, kRightButton);
        Frames(20);
        ASSERT_GT(body->velocity().x, 4);
        if (both)
            Hold(2, kLeftButton);
        else
            Lift(1, kRightButton);
        Frame();
        EXPECT_EQ(body->velocity().x, 0);
        const float x = body->position().x;
        Frames(5);
        EXPECT_EQ(body->position().x, x);
        EXPECT_EQ(state->playerAction, PlayerAction::Idle);
        Lift(1, kRightButton);
        Lift(2, kLeftButton);
        Frames(2);
    }
}

TEST_F(PlayerControllerTest, TurningOnFlatGroundKillsTheOldDirectionFirst) {
    HeroOnFloor();
    Hold(1, kRightButton);
    Frames(20);
    // Both touches arrive before the next frame, so the controller sees right turn into left with
    // no neutral frame between.
    Lift(1, kRightButton);
    Hold(2, kLeftButton);
    Frame();
    // The turn takes two frames. The first zeroes the old speed and stores the new push in
    // forceToAdd; the push shows in the velocity only after the next frame.
    EXPECT_EQ(body->velocity().x, 0);
    EXPECT_EQ(controller->forceToAdd.x, -controller->moveForce);
    EXPECT_EQ(state->playerDirection, PlayerDirection::Left);
    Frame();
    EXPECT_LT(body->velocity().x, 0);
}

TEST_F(PlayerControllerTest, PushingAgainstAWallCollectsNoForce) {
    HeroOnFloor();
    Block({-1.0f, 1.5f}, {1, 3});  // wall face at x = -0.5
    Hold(1, kLeftButton);
    FramesUntil([&] { return d->isLeftBlocked; }, 60);
    ASSERT_TRUE(d->isLeftBlocked);
    const float x = body->position().x;
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_EQ(controller->forceToAdd.x, 0);
        EXPECT_LE(std::fabs(body->velocity().x), 0);
    }
    EXPECT_NEAR(body->position().x, x, 1e-3);
    EXPECT_EQ(state->playerDirection, PlayerDirection::Idle);
}

struct LateJumpCase {
    float pressAfter;  // seconds after the ground went away
    bool jumps;
};

TEST_F(PlayerControllerTest, LateJumpWithinHalfASecondJumpsWithoutDustAndNotAfter) {
    for (LateJumpCase c : {LateJumpCase{0.3f, true}, LateJumpCase{0.6f, false}}) {
        SCOPED_TRACE(::testing::Message() << "press after " << c.pressAfter << " s");
        GameObject* ledge = Block({0, 49.5f}, {2, 1});
        SpawnHero({0, 50.5f});
        Frames(10);
        ASSERT_TRUE(d->isGrounded);
        ledge->SetActive(false);  // as if walked off the edge
        // Rounded because the float quotient may land just under the whole number: 0.3 / 0.02 has
        // to give 15 frames, and truncation could give 14.
        Frames(static_cast<int>(std::lround(c.pressAfter / Time::deltaTime)));
        ASSERT_LT(body->velocity().y, 0);
        Hold(1, kJumpArea);
        Frame();
        Frame();  // the force lands in the next physics step
        EXPECT_EQ(controller->jumped, c.jumps);
        EXPECT_EQ(body->velocity().y > 0, c.jumps);
        // A force of jumpForce acting for one 0.02 s step gives a unit mass a speed of jumpForce *
        // 0.02. Asking for 80 % of that leaves room for gravity, while a jump that merely slowed
        // the fall would miss it.
        if (c.jumps) EXPECT_GT(body->velocity().y, controller->jumpForce * 0.02f * 0.8f);
        EXPECT_FALSE(dust->playingDust);
        world.Destroy(hero);
        world.Destroy(ledge);
        // Destroy is followed by a frame so that the old hero and ledge are gone before the next
        // case builds new ones at the same place.
        Frame();
    }
}

TEST_F(PlayerControllerTest, GroundJumpMakesDust) {
    HeroOnFloor();
    Hold(1, kJumpArea);
    Frame();
    EXPECT_TRUE(controller->jumped);
    EXPECT_TRUE(dust->playingDust);
    EXPECT_EQ(dust->transform().parent(), &floor->transform());
}

TEST_F(PlayerControllerTest, ReleasingJumpWhileRisingCutsTheSpeedOnce) {
    HeroOnFloor();
    Hold(1, kJumpArea);
    Frames(6);
    const float before = body->velocity().y;
    ASSERT_GT(before, 5);
    const float g = gravity() * Time::fixedDeltaTime;
    Lift(1, kJumpArea);
    Frame();
    // Gravity acts first and the cut then scales the result. With before = 10 and g = -1 that
    // gives 9 * 0.4 = 3.6; cutting first would give 3.
    EXPECT_NEAR(body->velocity().y, (before + g) * 0.4f, 1e-3);
    const float cut = body->velocity().y;
    Frame();
    // Only gravity is added now; a cut repeated on every frame after the release would multiply by
    // 0.4 again.
    EXPECT_NEAR(body->velocity().y, cut + g, 1e-3);
}

TEST_F(PlayerControllerTest, SecondPressDoesNothingWhileRisingAndDivesAfterTheApex) {
    HeroOnFloor();
    attack->gravityScale = -1;  // set again by the attack when it is switched on
    Hold(1, kJumpArea);
    Frames(2);
    Lift(1, kJumpArea);
    Frames(3);
    ASSERT_GT(body->velocity().y, 0);
    Hold(2, kJumpArea);
    Frame();
    EXPECT_EQ(attack->gravityScale, -1) << "no attack while rising";
    EXPECT_TRUE(controller->enabled());
    Lift(2, kJumpArea);
    // Both conditions matter: the dive needs a falling hero and more than 0.85 units of room, and
    // the next test covers the case with less.
    FramesUntil([&] { return body->velocity().y < 0 && d->distanceFromGround > 0.85f; });
    ASSERT_TRUE(controller->jumped);
    Hold(3, kJumpArea);
    Frame();
    EXPECT_TRUE(attack->enabled()) << "the attack took over";
    EXPECT_EQ(attack->gravityScale, controller->gravityScale) << "keeping the body's gravity";
    EXPECT_FALSE(controller->enabled());
    EXPECT_EQ(state->playerAction, PlayerAction::Attack);
}

TEST_F(PlayerControllerTest, SecondPressNearTheGroundDoesNotDive) {
    HeroOnFloor();
    attack->gravityScale = -1;
    Hold(1, kJumpArea);
    Frame();
    Lift(1, kJumpArea);
    FramesUntil([&] { return body->velocity().y < 0; });
    // The lower bound skips a distance of 0, which the sensor also reports when it has no
    // measurement, for instance after landing.
    FramesUntil([&] { return d->distanceFromGround > 0 && d->distanceFromGround < 0.85f; });
    Hold(2, kJumpArea);
    Frame();
    EXPECT_EQ(attack->gravityScale, -1);
}

TEST_F(PlayerControllerTest, CaughtInsideSceneryIsPushedOut) {
    SpawnHero({0, 20});
    Frame();
    body->SetGravityScale(0);  // held in the air
    controller->gravityScale = 0;
    body->SetVelocity({});
    // A block inside the body, right of its centre, on a layer the body passes through.
    d->platformLayer = Mask({"Ground", "OneWay", "Pickup"});
    Block({body->position().x + 0.2f, body->position().y}, {0.2f, 0.6f}, "Pickup");
    const float x0 = body->position().x;
    // Fifteen frames of 0.02 s make 0.3 s, past the fifth of a second the sensor waits before it
    // reports the body as stuck.
    Frames(15);
    EXPECT_TRUE(d->isStuck);
    Frames(35);
    // The block spans 0.1 to 0.3 to the right of the starting centre. Moving left by half the
    // body's width less 0.1 therefore clears it, and the two bounds bracket that distance.
    EXPECT_LT(body->position().x, x0 - 0.25f) << "moved left, away from the block";
    EXPECT_GT(body->position().x, x0 - 0.5f) << "and stopped once clear of it";
}

TEST_F(PlayerControllerTest, LandingClearsTheJumpAndShowsIdle) {
    HeroOnFloor();
    Hold(1, kJumpArea);
    Frame();
    Lift(1, kJumpArea);
    Frame();
    EXPECT_EQ(state->playerAction, PlayerAction::Jump);
    FramesUntil([&] { return d->isGrounded; });
    Frame();
    EXPECT_FALSE(controller->jumped);
    EXPECT_EQ(state->playerAction, PlayerAction::Idle);
}

// At the frame rate phones run, with physics steps between frames as they fall.
class PlayerTuningTest : public PlayerControllerTest {
protected:
    PlayerTuningTest() : PlayerControllerTest(1.0f / 60.0f) {}
};

TEST_F(PlayerTuningTest, RunsAtAboutSixAndAHalfUnitsASecondAlmostAtOnce) {
    HeroOnFloor();
    Hold(1, kRightButton);
    Frames(6);  // 0.1 s
    const float x6 = body->position().x;
    Frames(6);
    const float earlySpeed = (body->position().x - x6) / 0.1f;
    Frames(48);
    const float x60 = body->position().x;
    Frames(60);
    const float speed = body->position().x - x60;
    EXPECT_GE(speed, 6);
    EXPECT_LE(speed, 7);
    EXPECT_GE(earlySpeed, 0.95f * speed) << "top speed within a tenth of a second";
}

TEST_F(PlayerTuningTest, JumpsAboutFourUnitsHighInUnderHalfASecond) {
    HeroOnFloor();
    const float y0 = body->position().y;
    Hold(1, kJumpArea);
    Frame();
    float top = y0;
    int frames = 0, apexFrame = 0;
    // Follows the rise until the hero has dropped half a unit below the highest point, with 120
    // frames as a limit if it never does. The press frame is not counted: a top seen on the 24th
    // pass gives apexFrame 24, or 0.4 s.
    for (; frames < 120 && body->position().y > top - 0.5f; ++frames) {
        Frame();
        if (body->position().y > top) {
            top = body->position().y;
            apexFrame = frames + 1;
        }
    }
    const float apexTime = apexFrame * Time::deltaTime;
    EXPECT_GE(top - y0, 3.5f);
    EXPECT_LE(top - y0, 4.0f);
    EXPECT_GE(apexTime, 0.33f);
    EXPECT_LE(apexTime, 0.45f);
    FramesUntil([&] { return d->isGrounded; });
    Frames(2);
    EXPECT_NEAR(body->position().y, y0, 0.02f);
}

TEST_F(PlayerTuningTest, FallsAreCapped) {
    SpawnHero({0, 100});
    Frames(120);
    EXPECT_GE(body->velocity().y, -controller->maxFallSpeed - 2);
    EXPECT_EQ(state->playerAction, PlayerAction::Falling);
}

TEST_F(PlayerTuningTest, ClimbsASteepSlopeAndSlidesBackDownWhenLetGo) {
    floor = Block({-8, -0.5f}, {20, 1});
    Polygon({{2, 0}, {8, 6}, {8, -1}, {2, -1}});  // 45°, six units high
    SpawnHero({0, 0.5f});
    Frames(10);
    Hold(1, kRightButton);
    Frames(60);
    EXPECT_GT(body->position().y, 2.5f);
    EXPECT_EQ(state->playerAction, PlayerAction::ClimbingUpSlope);
    EXPECT_LE(body->velocity().Length(), controller->maxClimbSpeedSteep + 0.01f);
    Lift(1, kRightButton);
    const Vec2 high = body->position();
    Frames(60);
    EXPECT_LT(body->position().y, high.y - 1.5f);
    EXPECT_LT(body->position().x, high.x - 1.5f);
    FramesUntil([&] { return body->position().x < 1.5f; }, 300);
    Frames(10);
    EXPECT_NEAR(body->position().y, 0.5f, 0.05f) << "back on the floor";
    EXPECT_EQ(body->velocity().x, 0) << "and stopped there";
}

TEST_F(PlayerTuningTest, PushingIntoALowStepLiftsTheHeroOverIt) {
    HeroOnFloor();
    Block({12, 0.05f}, {20, 0.1f});  // a step too low for the wall rays, from x = 2
    Hold(1, kRightButton);
    Frames(60);
    EXPECT_GT(body->position().x, 2.5f);
    // The step's top is at 0.05 + 0.05 = 0.1 and the hero's centre rides 0.5 above its ground,
    // hence 0.6. The tolerance of 0.05 rules out the 0.5 of a hero still on the floor.
    EXPECT_NEAR(body->position().y, 0.6f, 0.05f) << "standing on the step";
}

}  // namespace
}  // namespace nb::test
