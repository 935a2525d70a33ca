// The hero never drops a press it was given: jumps pressed on the landing frame, just before
// touchdown, on slopes and at the edge of a down-slope, and the same air motion at every frame
// rate. Each run is the real hero prefab in the engine's own loop at the given frame rate.
#include <algorithm>
#include <cmath>
#include <string>

#include "PlayerSceneFixture.h"
#include "common/Time.h"
#include "player/PlatformCollisionDectection.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerAttackState.h"

namespace nb::test {
namespace {

/// What the hero does before the press.
enum class Lead {
    Stand,           // stands on the floor
    LongFall,        // drops from high above the floor, for much longer than 0.5 s
    Hop,             // a short hop from the floor (jump let go at once)
    FullJump,        // a full jump from the floor
    RunOffSlope,     // runs right off a high floor onto a 45° descent
    SlideDownSlope,  // stands on the same descent and slides down it
};

/// The floor's top is y = 0. The descent runs from (0, 6) down to (6, 0), with a high floor
/// left of it.
class Trial : public PlayerScene {
public:
    explicit Trial(float fps, Lead lead) : PlayerScene(1.0f / fps), lead_(lead) {
        Block({0, -0.5f}, {200, 1});
        Block({-20, 3}, {40, 6});
        Polygon({{0, 6}, {6, 0}, {0, 0}});
        Spawn(Start());
        Frames(kSettle);
        switch (lead) {
            case Lead::Hop:
                Touch(1, TouchPhase::Began, kJumpArea);
                Frame();
                Touch(1, TouchPhase::Ended, kJumpArea);
                break;
            case Lead::FullJump:
                Touch(1, TouchPhase::Began, kJumpArea);
                Frames(30);
                Touch(1, TouchPhase::Ended, kJumpArea);
                break;
            case Lead::RunOffSlope:
                Touch(3, TouchPhase::Began, kRightButton);
                break;
            default:
                break;
        }
    }

    /// Frames until the hero first stands on the floor after leaving it (landing frame
    /// included), counted from now.
    int FramesToLanding() {
        int n = FramesUntil([&] { return !d->isGrounded; }, 120);
        return n + FramesUntil([&] { return d->isGrounded; }, 240);
    }

    /// Presses jump (after `wait` frames) and follows the hero for a second: how high it rose
    /// above its lowest point since the press (where the jump left from), and whether it dived.
    void PressAfter(int wait) {
        Frames(wait);
        Touch(2, TouchPhase::Began, kJumpArea);
        Frame();
        float low = body->position().y;
        for (int i = 0; i < static_cast<int>(1.0f / Time::deltaTime); ++i) {
            low = std::min(low, body->position().y);
            rise = std::max(rise, body->position().y - low);
            dived = dived || attack->enabled();
            Frame();
        }
    }

    /// From standing, after a run-up of half a second when `runUp`: jumps, holding right in
    /// the air when `steer`. Returns how far the hero went from the press to the landing, or,
    /// with a run-up and no steering, from letting go of right 0.1 s after the press.
    float Leap(bool runUp, bool steer) {
        if (runUp) {
            Touch(3, TouchPhase::Began, kRightButton);
            Seconds(0.5f);
        }
        Touch(2, TouchPhase::Began, kJumpArea);
        if (!runUp && steer) Touch(3, TouchPhase::Began, kRightButton);
        Frame();
        float from = body->position().x;
        if (runUp && !steer) {
            Seconds(0.1f);
            Touch(3, TouchPhase::Ended, kRightButton);
            // The controller may read the input before the input has seen the release: the
            // drift is counted from the first frame of damping.
            const float pushed = body->velocity().x;
            FramesUntil([&] { return body->velocity().x < 0.9f * pushed; }, 5);
            from = body->position().x;
        }
        FramesToLanding();
        return body->position().x - from;
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / Time::deltaTime))); }

    float rise = 0;
    bool dived = false;

private:
    static constexpr int kSettle = 10;

    Vec2 Start() const {
        switch (lead_) {
            case Lead::LongFall:
                return {10, 12.5f};
            case Lead::RunOffSlope:
                return {-2, 6.5f};
            case Lead::SlideDownSlope:
                return {1.5f, 5.2f};
            default:
                return {10, 0.5f};
        }
    }
    void Spawn(Vec2 at) {
        GameObject* hero = Hero(at);
        body = hero->GetComponent<Rigidbody2D>();
        d = hero->GetComponent<PlatformCollisionDectection>();
        attack = hero->GetComponent<PlayerAttackState>();
    }

    Lead lead_;
    Rigidbody2D* body = nullptr;
    PlatformCollisionDectection* d = nullptr;
    PlayerAttackState* attack = nullptr;
};

enum class Outcome { Jumps, Dives, Nothing };

struct PressCase {
    const char* name;
    Lead lead;
    /// When the press comes: seconds before the landing (negative: after the landing frame,
    /// 0: on it), or, with `fromStart`, seconds after the lead began.
    float seconds;
    bool fromStart;
    float fps;
    Outcome outcome;
};

constexpr float kFullJump = 3.3f;  // a full jump rises about 3.75 units

class PressTest : public ::testing::TestWithParam<PressCase> {};

TEST_P(PressTest, ThePressHasItsEffect) {
    const PressCase& c = GetParam();
    const float dt = 1.0f / c.fps;
    int wait = static_cast<int>(std::lround(c.seconds / dt));
    if (!c.fromStart) {
        // A first run finds the landing frame; the second presses relative to it.
        Trial probe(c.fps, c.lead);
        wait = probe.FramesToLanding() - 1 - wait;
        ASSERT_GE(wait, 0);
    }
    Trial run(c.fps, c.lead);
    run.PressAfter(wait);
    switch (c.outcome) {
        case Outcome::Jumps:
            EXPECT_GE(run.rise, kFullJump) << "a full jump";
            EXPECT_FALSE(run.dived);
            break;
        case Outcome::Dives:
            EXPECT_TRUE(run.dived);
            break;
        case Outcome::Nothing:
            EXPECT_LT(run.rise, 0.2f);
            EXPECT_FALSE(run.dived);
            break;
    }
}

constexpr PressCase kPresses[] = {
    {"StandingAt30", Lead::Stand, 0.1f, true, 30, Outcome::Jumps},
    {"StandingAt60", Lead::Stand, 0.1f, true, 60, Outcome::Jumps},
    {"StandingAt144", Lead::Stand, 0.1f, true, 144, Outcome::Jumps},
    {"LandingFrameOfALongFallAt60", Lead::LongFall, 0, false, 60, Outcome::Jumps},
    {"LandingFrameOfALongFallAt30", Lead::LongFall, 0, false, 30, Outcome::Jumps},
    {"LandingFrameOfALongFallAt120", Lead::LongFall, 0, false, 120, Outcome::Jumps},
    {"JustBeforeTheEndOfALongFall", Lead::LongFall, 0.08f, false, 60, Outcome::Jumps},
    {"JustBeforeTheEndOfALongFallAt144", Lead::LongFall, 0.08f, false, 144, Outcome::Jumps},
    {"TooLongBeforeTheEndOfALongFall", Lead::LongFall, 0.25f, false, 60, Outcome::Nothing},
    {"JustBeforeTheEndOfAHop", Lead::Hop, 0.03f, false, 60, Outcome::Jumps},
    {"JustBeforeTheEndOfAHopAt120", Lead::Hop, 0.03f, false, 120, Outcome::Jumps},
    {"DiveHeightBeforeTheEndOfAJump", Lead::FullJump, 0.1f, false, 60, Outcome::Dives},
};

INSTANTIATE_TEST_SUITE_P(Presses, PressTest, ::testing::ValuesIn(kPresses),
                         [](const auto& info) { return std::string(info.param.name); });

struct SlopeCase {
    const char* name;
    Lead lead;
    float fps;
};

class SlopePressTest : public ::testing::TestWithParam<SlopeCase> {};

// Every press along the way, from the high floor's edge to the foot of the descent.
TEST_P(SlopePressTest, EveryPressOnTheWayDownIsAFullJump) {
    const SlopeCase& c = GetParam();
    const int frames = static_cast<int>(std::lround(1.2f * c.fps));
    for (int wait = 0; wait < frames; ++wait) {
        Trial run(c.fps, c.lead);
        run.PressAfter(wait);
        EXPECT_GE(run.rise, kFullJump) << "pressed " << wait << " frames in";
    }
}

constexpr SlopeCase kSlopes[] = {
    {"RunningOffTheEdgeAt60", Lead::RunOffSlope, 60},
    {"RunningOffTheEdgeAt144", Lead::RunOffSlope, 144},
    {"SlidingDownAt60", Lead::SlideDownSlope, 60},
};

INSTANTIATE_TEST_SUITE_P(Slopes, SlopePressTest, ::testing::ValuesIn(kSlopes),
                         [](const auto& info) { return std::string(info.param.name); });

struct AirCase {
    const char* name;
    bool runUp, steer;
    float tolerance;  // of the 60 frames a second travel
};

class AirMotionTest : public ::testing::TestWithParam<AirCase> {};

TEST_P(AirMotionTest, TheSameAtEveryFrameRateAsAtSixty) {
    const AirCase& c = GetParam();
    const float at60 = Trial(60, Lead::Stand).Leap(c.runUp, c.steer);
    ASSERT_GT(at60, 0.2f);
    for (float fps : {30.0f, 120.0f, 144.0f}) {
        SCOPED_TRACE(::testing::Message() << fps << " frames a second");
        EXPECT_NEAR(Trial(fps, Lead::Stand).Leap(c.runUp, c.steer), at60, c.tolerance * at60);
    }
}

// Drift is what the damping leaves of the speed; steering is the air force against its cap.
constexpr AirCase kAir[] = {
    {"DriftAfterLettingGo", true, false, 0.06f},
    {"SteeringFromStanding", false, true, 0.035f},
};

INSTANTIATE_TEST_SUITE_P(Air, AirMotionTest, ::testing::ValuesIn(kAir),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nb::test
