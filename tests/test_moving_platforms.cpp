// Moving platforms on waypoints with the real hero: the ride, letting go, the waits, blades
// and the pixel grid.
#include <algorithm>
#include <cmath>

#include "PlatformFixture.h"
#include "common/Time.h"

namespace nb::test {
namespace {

using nlohmann::json;

class MovingPlatformTest : public PlatformFixture {
protected:
    /// A ring over the floor: right, up, then diagonally back down to the start.
    void Ring() {
        HeroOnFloor(-6);
        Build(json::array({WayPoint("A", {2, 3}, {{"nextWayPoint", "/B"}}),
                           WayPoint("B", {8, 3}, {{"nextWayPoint", "/C"}}),
                           WayPoint("C", {8, 6}, {{"nextWayPoint", "/A"}}),
                           Platform({2, 3}, "B")}));
        platform = FindPlatform();
    }

    /// The hero's place on the platform.
    Vec2 Offset() const { return heroPosition() - platform->transform().position().xy(); }

    MovingPlatform* platform = nullptr;
};

// Every frame of a whole circuit the hero keeps its place on the platform to well under a
// pixel, stays grounded and held, and the camera never steps back along the way.
TEST_F(MovingPlatformTest, CarriesAStandingHeroAroundItsWholeRingWithoutSliding) {
    Ring();
    DropHero({2, 4});
    ASSERT_TRUE(HeroHeldBy(platform->gameObject()));
    ASSERT_TRUE(platform->playerOnPlatform);
    const Vec2 start = Offset();
    Transform& camera = world.FindPath(rig, "Camera")->transform();
    float drift = 0, cameraBack = 0, lastCameraX = camera.position().x;
    int legs = 0;
    MovePlatformWayPoint* target = platform->startingWayPoint;
    const int frames = FramesUntil(
        [&] {
            drift = std::max(drift, (Offset() - start).Length());
            EXPECT_TRUE(HeroHeldBy(platform->gameObject())) << "frame " << Time::frameCount;
            EXPECT_TRUE(d->isGrounded);
            if (platform->startingWayPoint != target) {
                target = platform->startingWayPoint;
                ++legs;
            }
            // Along the first leg, to the right, the view only ever moves right.
            const float x = camera.position().x;
            if (legs == 0) cameraBack = std::max(cameraBack, lastCameraX - x);
            lastCameraX = x;
            return legs == 4;
        },
        800);
    EXPECT_EQ(legs, 4) << "B, C, A and B again, in " << frames << " frames";
    EXPECT_LT(drift, 1.0f / 64) << "largest slip from the start place";
    EXPECT_LE(cameraBack, 0.0f);
}

// Jumping off and dying both let go; so does a platform that is switched off under the hero,
// which keeps running as a top-level object.
TEST_F(MovingPlatformTest, LetsGoWhenTheHeroJumpsDiesOrThePlatformIsSwitchedOff) {
    enum Way { Jumps, Dies, SwitchedOff };
    for (Way way : {Jumps, Dies, SwitchedOff}) {
        SCOPED_TRACE(way);
        world.Clear();
        Ring();
        DropHero({2, 4});
        ASSERT_TRUE(HeroHeldBy(platform->gameObject()));
        switch (way) {
            case Jumps:
                Jump();
                Frames(5);
                break;
            case Dies:
                health->health = 0;
                Hazard(platform->transform().position().xy() + Vec2{1, 1}, {0.5f, 0.5f}, "Blade");
                FramesUntil([&] { return !hero->activeInHierarchy(); }, 120);
                EXPECT_FALSE(hero->activeInHierarchy());
                break;
            case SwitchedOff:
                platform->gameObject()->SetActive(false);
                break;
        }
        EXPECT_EQ(hero->transform().parent(), nullptr);
        EXPECT_FALSE(platform->playerOnPlatform);
        if (way == Dies) continue;
        // Free of the platform: the hero falls to the floor under its own controller.
        const float x = heroPosition().x;
        FramesUntil([&] { return d->isGrounded && heroPosition().y < 0.6f; }, 150);
        EXPECT_TRUE(hero->activeInHierarchy());
        EXPECT_TRUE(controller->isActiveAndEnabled());
        EXPECT_NEAR(heroPosition().y, 0.5f, 0.05f) << "on the floor";
        EXPECT_NEAR(heroPosition().x, x, 0.05f) << "not dragged along";
    }
}

// A blade moves along its waypoints but never takes hold of the hero, not even one standing
// on its solid part: the platform slides away underneath.
TEST_F(MovingPlatformTest, ABladePlatformNeverCarriesTheHero) {
    HeroOnFloor(-6);
    Build(json::array({WayPoint("A", {2, 3}, {{"nextWayPoint", "/B"}}),
                       WayPoint("B", {12, 3}, {{"nextWayPoint", "/A"}}),
                       Platform({2, 3}, "B", {{"isBlade", true}, {"moveForce", 2}})}));
    platform = FindPlatform();
    DropHero({2, 4});
    const float x = heroPosition().x;
    for (int i = 0; i < 30; ++i) {
        Frame();
        EXPECT_EQ(hero->transform().parent(), nullptr);
    }
    EXPECT_FALSE(platform->playerOnPlatform);
    EXPECT_GT(platform->transform().position().x, 2.4f) << "the platform moved on";
    EXPECT_NEAR(heroPosition().x, x, 0.05f) << "the hero stayed";
}

// Waypoints that wait: the pause is taken where the platform is, with the length and the flags
// of the waypoint it heads for next. A one-time wait for the hero happens once.
TEST_F(MovingPlatformTest, AWaitForTheHeroNeedsMoreThanHalfASecondOfStandingAndHappensOnce) {
    HeroOnFloor(-8);
    Build(json::array(
        {WayPoint("A", {2, 3}, {{"nextWayPoint", "/B"}}),
         WayPoint("B", {6, 3},
                  {{"nextWayPoint", "/A"}, {"pauseTime", 0.2}, {"waitForplayer", true},
                   {"oneTimeWait", true}}),
         Platform({3, 3}, "A", {{"moveForce", 4}})}));
    platform = FindPlatform();
    // At A, heading for B: it waits for a hero who is not there.
    FramesUntil([&] { return platform->isWaiting; }, 100);
    ASSERT_TRUE(platform->isWaiting);
    Seconds(3);
    EXPECT_TRUE(platform->isWaiting);
    EXPECT_NEAR(platform->transform().position().x, 2, 0.3f);

    // The hero lands, hops once in the middle of the count, then stands still.
    body->SetPosition(platform->transform().position().xy() + Vec2{0, 1});
    FramesUntil([&] { return d->isGrounded && platform->playerOnPlatform; }, 100);
    ASSERT_TRUE(platform->playerOnPlatform);
    Seconds(0.3f);
    ASSERT_TRUE(platform->isWaiting);
    Jump();
    FramesUntil([&] { return !platform->playerOnPlatform; }, 20);
    ASSERT_TRUE(platform->isWaiting);
    FramesUntil([&] { return d->isGrounded && platform->playerOnPlatform; }, 100);
    const double landed = Time::timeSinceLevelLoad;
    FramesUntil([&] { return !platform->isWaiting; }, 200);
    EXPECT_FALSE(platform->isWaiting);
    // Half a second of standing, counted from the landing after the hop (the frame of the
    // landing counts), not the 0.2 s left of the first count.
    EXPECT_NEAR(Time::timeSinceLevelLoad - landed, 0.5, 0.05) << "the hop restarted the count";
    auto* b = world.FindPath(nullptr, "/B")->GetComponent<MovePlatformWayPoint>();
    EXPECT_FALSE(b->waitForplayer);
    EXPECT_FALSE(b->oneTimeWait);

    // The hero steps off; the next time round only the pause is taken.
    body->SetPosition({-8, 0.5f});
    Frames(2);
    FramesUntil([&] { return platform->isWaiting; }, 300);
    ASSERT_TRUE(platform->isWaiting) << "the pause again";
    const int paused = FramesUntil([&] { return !platform->isWaiting; }, 300);
    EXPECT_NEAR(paused * Time::deltaTime, 0.2f, 0.06f);
}

// A platform switched off in the middle of a pause (its section left behind) comes back
// moving at its speed toward its target.
TEST_F(MovingPlatformTest, SwitchedOffDuringAPauseItComesBackMoving) {
    HeroOnFloor(-8);
    Build(json::array({WayPoint("A", {2, 3}, {{"nextWayPoint", "/B"}}),
                       WayPoint("B", {8, 3}, {{"nextWayPoint", "/A"}, {"pauseTime", 2}}),
                       Platform({3, 3}, "A", {{"moveForce", 3.125}})}));
    platform = FindPlatform();
    FramesUntil([&] { return platform->isWaiting; }, 100);
    ASSERT_TRUE(platform->isWaiting);
    platform->gameObject()->SetActive(false);
    Frames(3);
    platform->gameObject()->SetActive(true);
    const float x = platform->transform().position().x;
    Seconds(0.5f);
    EXPECT_FALSE(platform->isWaiting);
    EXPECT_FLOAT_EQ(platform->moveForce, 3.125f);
    EXPECT_NEAR(platform->transform().position().x - x, 1.5625f, 0.07f) << "on its way to B";
}

// Passing through a waypoint that is not the current target changes nothing.
TEST_F(MovingPlatformTest, PassesThroughWaypointsThatAreNotItsTarget) {
    HeroOnFloor(-8);
    Build(json::array({WayPoint("Far", {8, 3}),
                       WayPoint("Between", {5, 3}, {{"nextWayPoint", "/Far"}, {"pauseTime", 5}}),
                       Platform({2, 3}, "Far", {{"moveForce", 4}})}));
    platform = FindPlatform();
    Seconds(1.5f);
    EXPECT_FALSE(platform->isWaiting);
    EXPECT_GT(platform->transform().position().x, 6);
}

struct SnapCase {
    const char* name;
    float startX, speed;
    float expectX;  // after a few steps
};

class PlatformGridTest : public PlatformFixture, public ::testing::WithParamInterface<SnapCase> {};

// The platform is snapped to the pixel grid every step, halves to the even neighbour; a speed
// of less than half a pixel per step is snapped away and makes no progress.
TEST_P(PlatformGridTest, SnapsToThePixelGridEveryStep) {
    const SnapCase& c = GetParam();
    Build(json::array({WayPoint("Target", {20, 0}),
                       Platform({c.startX, 0}, "Target", {{"moveForce", c.speed}})}));
    Frames(5);
    EXPECT_FLOAT_EQ(world.FindPath(nullptr, "/Platform")->transform().position().x, c.expectX);
}

INSTANTIATE_TEST_SUITE_P(
    Platform, PlatformGridTest,
    ::testing::Values(SnapCase{"HalfAPixelGoesToEvenZero", 1.0f / 32, 0, 0},
                      SnapCase{"ThreeHalvesGoToTwoPixels", 3.0f / 32, 0, 2.0f / 16},
                      SnapCase{"BelowHalfAPixelPerStepStays", 0, 1.5f, 0},
                      SnapCase{"APixelPerStepMovesAPixelEachStep", 0, 3.125f, 5.0f / 16}),
    [](const ::testing::TestParamInfo<SnapCase>& info) { return info.param.name; });

}  // namespace
}  // namespace nb::test
