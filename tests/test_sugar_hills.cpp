// Replays on the real Sugar Hills level: the hero's movement rules where a player meets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Replay.h"
#include "platform/World.h"
#include "player/PlatformCollisionDectection.h"
#include "player/PlayerState.h"

namespace nb {
namespace {

constexpr int kSugarHills = 5;
constexpr float kStandY = 5.0f + 0.5f;  // the hero's centre on the level's main floor

// Finger 1 holds the right button, finger 2 the jump area (viewport coordinates).
constexpr Vec2 kRight{0.8f, 0.1f}, kJump{0.5f, 0.7f};

/// The level loaded in a headless engine, played by replay lines and direct touches.
class LevelRun {
public:
    LevelRun() : engine_(EngineOptions{.headless = true, .dt = 1.0f / 60.0f, .seed = 1}) {
        engine_.world().LoadSceneNow(kSugarHills);
        hero_ = engine_.world().FindPath(nullptr, "/Hero");
        body = hero_->GetComponent<Rigidbody2D>();
        detector = hero_->GetComponent<PlatformCollisionDectection>();
        state = hero_->GetComponent<PlayerState>();
    }

    /// Plays replay lines (frames counted from this call) for `frames` frames; `watch`
    /// runs after each.
    template <class Watch>
    void Play(const std::string& lines, int frames, Watch watch) {
        Replay replay = Replay::Parse(lines, "scenario");
        for (int i = 0; i < frames; ++i) {
            engine_.Frame([&] { replay.Apply(engine_.world(), engine_.input(), i); });
            watch();
        }
    }
    void Play(const std::string& lines, int frames) { Play(lines, frames, [] {}); }

    void Frame(int finger = 0, TouchPhase phase = TouchPhase::Began) {
        engine_.Frame([&] {
            if (finger) engine_.input().InjectTouch(finger, phase, finger == 1 ? kRight : kJump);
        });
    }
    Vec2 Pos() const { return body->position(); }
    Vec3 CameraAt() { return Camera::Main(engine_.world())->transform().position(); }

    Rigidbody2D* body;
    PlatformCollisionDectection* detector;
    PlayerState* state;

private:
    Engine engine_;
    GameObject* hero_;
};

std::string Place(float x, float y) {
    return "0 place /Hero " + std::to_string(x) + " " + std::to_string(y) + "\n";
}
constexpr const char* kHoldRight = "5 down 1 0.8 0.1\n";

TEST(SugarHills, RunningRightStopsAgainstTheWall) {
    LevelRun run;
    run.Play(Place(60.5f, 5.55f) + kHoldRight, 150);
    // The wall's face is at x = 64; the side rays stop the hero within their 0.1 reach.
    EXPECT_GT(run.Pos().x, 64 - 0.375f - 0.1f);
    EXPECT_LT(run.Pos().x, 64 - 0.375f);
    EXPECT_TRUE(run.detector->isRightBlocked);
    EXPECT_FLOAT_EQ(run.body->velocity().x, 0);
    EXPECT_TRUE(run.detector->isGrounded);
}

TEST(SugarHills, JumpingThroughAOneWayPlatformFromBelowLandsOnIt) {
    LevelRun run;
    float highest = 0;
    run.Play(Place(60.5f, 5.55f) + "20 down 2 0.5 0.7\n50 up 2 0.5 0.7\n", 150,
             [&] { highest = std::max(highest, run.Pos().y); });
    EXPECT_GT(highest, 8.5f);                  // its underside did not stop the jump
    EXPECT_NEAR(run.Pos().y, 8.0f + 0.5f, 0.1f);  // stands on its top
    EXPECT_TRUE(run.detector->isGrounded);
}

struct SlopeCase {
    const char* name;
    float x, y;    // start
    float plateau;  // height of the ground at the top / bottom of the slope
};

TEST(SugarHills, ClimbsBothSlopeClassesToTheTop) {
    const SlopeCase cases[] = {
        {"steep (45 degrees)", 22.5f, 5.55f, 8.0f},
        {"gentle (about 27 degrees)", 43.5f, 5.55f, 7.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run;
        bool climbed = false, onTop = false;
        run.Play(Place(c.x, c.y) + kHoldRight, 150, [&] {
            climbed = climbed || run.detector->climbingUpSlope;
            onTop = onTop || (run.detector->isGrounded && !run.detector->isOnSlope &&
                              std::abs(run.Pos().y - (c.plateau + 0.5f)) < 0.05f);
        });
        EXPECT_TRUE(climbed);
        EXPECT_TRUE(onTop);
    }
}

TEST(SugarHills, SlidesDownBothSlopeClassesWithoutInput) {
    const SlopeCase cases[] = {
        {"steep", 33.9f, 8.2f, 5.0f},
        {"gentle", 52.6f, 7.3f, 5.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run;
        bool slid = false;
        run.Play(Place(c.x, c.y), 240,
                 [&] { slid = slid || run.state->playerAction == PlayerAction::SlidingDownSlope; });
        EXPECT_TRUE(slid);
        EXPECT_NEAR(run.Pos().y, c.plateau + 0.5f, 0.1f);  // came down to the floor
        EXPECT_GT(run.Pos().x, c.x + 1.5f);
    }
}

TEST(SugarHills, LateJumpAfterRunningOffAnEdgeWorksForHalfASecondOnly) {
    // The floor ends at x = 40 over a bottomless gap.
    for (float delay : {0.15f, 0.6f}) {
        SCOPED_TRACE(delay);
        LevelRun run;
        run.Play(Place(37.5f, 5.55f), 5);
        run.Frame(1, TouchPhase::Began);
        for (int guard = 0; run.detector->isGrounded || run.detector->wasGroundedLastFrame; ++guard) {
            ASSERT_LT(guard, 120) << "never left the edge";
            run.Frame();
        }
        float leftAt = run.Pos().y;
        for (int i = 0; i < static_cast<int>(delay * 60); ++i) run.Frame();
        run.Frame(2, TouchPhase::Began);
        float highest = run.Pos().y;
        for (int i = 0; i < 30; ++i) {
            run.Frame();
            highest = std::max(highest, run.Pos().y);
        }
        if (delay < 0.5f) EXPECT_GT(highest, leftAt + 2.0f) << "a late jump is a full jump";
        else EXPECT_LT(highest, leftAt) << "too late: no jump";
    }
}

TEST(SugarHills, LettingGoOfJumpEarlyCutsTheJumpShort) {
    auto apex = [](int holdFrames) {
        LevelRun run;
        run.Play(Place(4.5f, 5.55f), 10);
        run.Frame(2, TouchPhase::Began);
        float highest = run.Pos().y;
        for (int i = 0; i < 60; ++i) {
            if (i == holdFrames) run.Frame(2, TouchPhase::Ended);
            else run.Frame();
            highest = std::max(highest, run.Pos().y);
        }
        return highest - kStandY;
    };
    float full = apex(50), cut = apex(4);
    EXPECT_GT(full, 3.5f);
    EXPECT_LT(full, 4.5f);
    EXPECT_LT(cut, full * 0.5f);
    EXPECT_GT(cut, 0.3f);
}

// The low tunnel is a camera area that holds the view's height. The dive's landing shakes the
// view about where it stands, a pixel-snapped shake's width at most, and never toward the
// area's own centre.
TEST(SugarHills, ADiveInTheTunnelShakesTheViewAboutWhereItStands) {
    LevelRun run;
    const float shakeReach = 0.2f + 1.0f / 16 + 1e-3f;
    bool dived = false, landed = false;
    int shakeFrames = 0;
    float widest = 0, shaken = 0;
    Vec3 rest;
    run.Play(Place(78.5f, 8.55f) +
                 "90 down 2 0.5 0.7\n100 up 2 0.5 0.7\n107 down 2 0.5 0.7\n111 up 2 0.5 0.7\n",
             220, [&] {
                 dived = dived || run.state->playerAction == PlayerAction::Attack;
                 if (dived && !landed && run.detector->isGrounded) {
                     landed = true;
                     rest = run.CameraAt();
                 }
                 if (landed && ++shakeFrames <= 15) {
                     const Vec3 at = run.CameraAt();
                     widest = std::max({widest, std::abs(at.x - rest.x), std::abs(at.y - rest.y)});
                     shaken = std::max(shaken, std::abs(at.y - rest.y));
                 }
             });
    ASSERT_TRUE(landed) << "no dive landed in the tunnel";
    EXPECT_LT(widest, 2 * shakeReach) << "the view jumped away";
    EXPECT_GT(shaken, 0) << "and it did shake";
}

}  // namespace
}  // namespace nb
