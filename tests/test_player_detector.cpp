// The hero's ground sensor against small layouts of blocks and slopes. The body is placed by
// hand and the sensor called directly, so each case is exactly the geometry it names.
#include <cmath>

#include "PlayerSceneFixture.h"
#include "player/PlatformCollisionDectection.h"

namespace nb::test {
namespace {

constexpr float kGap = 0.005f;  // how far above a surface the feet are placed

// No frames run here: StandAt sets position and velocity, Sense calls the sensor, and no physics
// step moves the body between calls. What differs from one call to the next at the same place is
// therefore the sensor's own memory, such as wasGroundedLastFrame.
class PlayerDetectorTest : public PlayerSceneFixture {
protected:
    PlayerDetectorTest() {
        hero = Object("Hero", {0, 5, 0});
        hero->layer = physics.LayerFromName("Player");
        body = hero->AddComponent<Rigidbody2D>();
        body->gravityScale = 0;
        collider = hero->AddComponent<BoxCollider2D>();
        collider->size = {0.75f, 1};
        d = hero->AddComponent<PlatformCollisionDectection>();
        d->platformLayer = Mask({"Ground", "OneWay"});
        world.Activate({hero});
        d->rb2d = body;
        d->colliderBody = collider;
        e = collider->bounds().extents;
    }

    /// Puts the collider's bottom centre at `feet`.
    void StandAt(Vec2 feet, Vec2 velocity = {}) {
        // The body's position is the middle of the box, so the feet are e.y lower. Leaving out the
        // velocity sets it to zero, which clears what an earlier case gave it.
        body->SetPosition(feet + Vec2{0, e.y});
        body->SetVelocity(velocity);
    }
    void Sense(int calls = 1) {
        for (int i = 0; i < calls; ++i) d->TestCollisionPoints();
    }
    /// The layer's flat floor: top at y = 0, from x = -10 to `right`.
    void Floor(float right = 10) { Block({(right - 10) / 2, -0.5f}, {right + 10, 1}); }

    GameObject* hero = nullptr;
    Rigidbody2D* body = nullptr;
    BoxCollider2D* collider = nullptr;
    PlatformCollisionDectection* d = nullptr;
    Vec2 e;
};

TEST_F(PlayerDetectorTest, FlatFloorIsGroundedFlatAndResetsTheClock) {
    Floor();
    StandAt({0, kGap});
    EXPECT_EQ(d->timeSinceGrounded, 99999) << "long airborne before the first grounded frame";
    Sense();
    EXPECT_TRUE(d->isGrounded);
    EXPECT_FALSE(d->wasGroundedLastFrame);
    Sense();
    EXPECT_TRUE(d->wasGroundedLastFrame);
    EXPECT_EQ(d->timeSinceGrounded, 0);
    EXPECT_FALSE(d->isOnSlope);
    EXPECT_EQ(d->groundType, GroundType::FlatSurface);
    EXPECT_TRUE(d->IsGroundNormalUp());
    EXPECT_FALSE(d->isLeftBlocked || d->isRightBlocked || d->isTopBlocked || d->isStuck);

    StandAt({0, 0.5f});
    Sense();
    EXPECT_FALSE(d->isGrounded);
    EXPECT_EQ(d->timeSinceGrounded, 0) << "0 on the first call after a grounded one";
    Sense();
    EXPECT_EQ(d->groundType, GroundType::None);
    EXPECT_FLOAT_EQ(d->timeSinceGrounded, 0.02f);
}

TEST_F(PlayerDetectorTest, OnlyTheRightFootOverASlopeFallingAwayIsAnEdgeNotASlope) {
    // A 45° flank falling to the right, starting between the centre and the right foot.
    Polygon({{0.3f, 0}, {0.3f, -3}, {3.3f, -3}});
    // The right foot is at x = 0.375, where the flank has dropped to -0.075. Nothing lies under
    // the left foot or the centre, so that foot alone keeps the hero grounded.
    StandAt({0, kGap});
    Sense(2);
    EXPECT_TRUE(d->isGrounded);
    EXPECT_FALSE(d->isOnSlope);
    EXPECT_EQ(d->groundType, GroundType::FlatSurface);
}

TEST_F(PlayerDetectorTest, BothFeetOnASlopeRisingLeftWithTheToeOnItIsOnTheSlope) {
    const float t = std::tan(6.0f * 3.14159265f / 180);  // shallow enough for both feet rays
    Polygon({{-5, 5 * t}, {-5, -5}, {5, -5}, {5, -5 * t}});
    // The surface is y = -t * x through the origin, which makes (t, 1) its upward normal; for 6°
    // that is about (0.105, 0.995).
    const Vec2 n = Vec2{t, 1}.Normalized();
    StandAt({0, e.x * t + kGap});  // the higher, left corner just above the surface
    Sense(2);
    EXPECT_TRUE(d->isGrounded);
    ASSERT_TRUE(d->isOnSlope);
    EXPECT_NEAR(d->slopeNormal.x, n.x, 1e-4);
    EXPECT_NEAR(d->slopeNormal.y, n.y, 1e-4);
    // The direction is the normal turned a quarter clockwise, (x, y) to (y, -x), so it points
    // right and down.
    EXPECT_NEAR(d->slopeGroundDirection.x, n.y, 1e-4);
    EXPECT_NEAR(d->slopeGroundDirection.y, -n.x, 1e-4);
    EXPECT_TRUE(d->slopeDownDirectionRight);
    EXPECT_EQ(d->groundType, GroundType::SlopedSurface);
}

struct RiseCase {
    float vx;
    bool climbing;
    GroundType type;
};

TEST_F(PlayerDetectorTest, AtTheFootOfARiseStandingStillClearsTheSlopeAndMovingClimbs) {
    // The floor ends where the rise begins. The right foot at 0.375 is still on the flat, 0.025
    // short of the slope, so only the velocity separates the two cases.
    Floor(0.4f);
    Polygon({{0.4f, 0}, {3.4f, 0}, {3.4f, 3}});  // 45° rise to the right
    for (RiseCase c : {RiseCase{0, false, GroundType::FlatSurface},
                       RiseCase{1, true, GroundType::SlopedSurface}}) {
        SCOPED_TRACE(::testing::Message() << "velocity x " << c.vx);
        StandAt({0, kGap}, {c.vx, 0});
        Sense(2);
        EXPECT_TRUE(d->isGrounded);
        EXPECT_EQ(d->isOnSlope, c.climbing);
        EXPECT_EQ(d->climbingUpSlope, c.climbing);
        EXPECT_EQ(d->stuckOnSlope, c.climbing);
        EXPECT_FALSE(d->slidingDownSlope);
        EXPECT_EQ(d->groundType, c.type);
    }
}

struct LandingCase {
    bool groundUnderRightCorner;
    float distance;
};

TEST_F(PlayerDetectorTest, LandingProbeTakesTheNearerCornerAndAMissingCornerCountsZero) {
    Block({-1.0f, -0.5f}, {1.3f, 1});                      // flat under the left corner, top y = 0
    Polygon({{-0.2f, 0}, {-0.2f, -0.4f}, {0.2f, -0.4f}});  // a slope under the centre
    GameObject* right = nullptr;
    for (LandingCase c : {LandingCase{true, 3}, LandingCase{false, 0}}) {
        SCOPED_TRACE(c.groundUnderRightCorner ? "right corner over ground"
                                              : "right corner over a gap");
        if (c.groundUnderRightCorner)
            right = Block({1.0f, -1.5f}, {1.3f, 1});  // top y = -1
        else
            right->SetActive(false);
        // The feet are 3 above the left block and 4 above the right one, so the nearer corner
        // gives 3. With the right block gone that corner counts 0, and the smaller of 3 and 0 is
        // 0.
        StandAt({0, 3}, {0, -1});
        Sense();
        EXPECT_FALSE(d->isGrounded);
        EXPECT_TRUE(d->isLandingOnFlat);
        EXPECT_FALSE(d->isLandingOnSlope);
        EXPECT_NEAR(d->distanceFromGround, c.distance, 1e-3);
    }
}

TEST_F(PlayerDetectorTest, LandingProbeOverASlopeIsKeptUntilTheCallAfterLanding) {
    Polygon({{-3, 3}, {-3, -3}, {3, -3}});  // 45° slope falling right under every probe
    StandAt({0, 2.5f}, {0, -1});
    Sense();
    EXPECT_TRUE(d->isLandingOnSlope);
    EXPECT_FALSE(d->isLandingOnFlat);
    // The surface is y = -x, so the heights are 2.125 at the left corner, 2.5 at the centre and
    // 2.875 at the right; the centre's value is the one kept.
    EXPECT_NEAR(d->distanceFromGround, 2.5f, 1e-3);
    StandAt({0, 1.5f}, {0, 0});
    Sense();
    EXPECT_TRUE(d->isLandingOnSlope) << "kept while airborne, even when not falling";
    // The feet are really 1.5 above the slope at the centre now; 2.5 is the old measurement, since
    // a hero that is not falling is not probed again.
    EXPECT_NEAR(d->distanceFromGround, 2.5f, 1e-3);
    StandAt({0, e.x + kGap});  // the higher, left corner on the surface
    Sense();
    ASSERT_TRUE(d->isGrounded);
    EXPECT_TRUE(d->isLandingOnSlope);
    Sense();
    EXPECT_FALSE(d->isLandingOnSlope);
    EXPECT_EQ(d->distanceFromGround, 0);
}

TEST_F(PlayerDetectorTest, OnlyASolidCeilingBlocksTheHead) {
    Floor();
    for (bool oneWay : {true, false}) {
        SCOPED_TRACE(oneWay ? "one-way ceiling" : "solid ceiling");
        // Puts the underside 0.05 above the head: the feet are at kGap, the box is 2 * e.y tall,
        // and 0.25 is half the ceiling's thickness.
        GameObject* ceiling = Object("Ceiling", {0, kGap + 2 * e.y + 0.05f + 0.25f, 0});
        ceiling->layer = physics.LayerFromName(oneWay ? "OneWay" : "Ground");
        if (oneWay) ceiling->AddComponent<PlatformEffector2D>();
        auto* box = ceiling->AddComponent<BoxCollider2D>();
        box->size = {2, 0.5f};
        box->usedByEffector = oneWay;
        world.Activate({ceiling});
        StandAt({0, kGap});
        Sense();
        EXPECT_EQ(d->isTopBlocked, !oneWay);
        ceiling->SetActive(false);
    }
}

struct WallCase {
    float side;  // -1 wall on the left, 1 on the right
    float vx;
    bool left, right;
    float vxAfter;
};

TEST_F(PlayerDetectorTest, WallsBlockTheirSideAndStopMotionIntoThem) {
    Floor();
    const WallCase cases[] = {
        {-1, -3, true, false, 0},
        {-1, 3, true, false, 3},
        {1, 3, false, true, 0},
        {1, -3, false, true, -3},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "wall side " << c.side << ", vx " << c.vx);
        GameObject* wall = Block({c.side * (e.x + 0.05f + 0.5f), 1.5f}, {1, 3});
        StandAt({0, kGap}, {c.vx, 0});
        Sense();
        EXPECT_EQ(d->isLeftBlocked, c.left);
        EXPECT_EQ(d->isRightBlocked, c.right);
        // No physics step runs in this test, so it is the sensor itself that removes speed into
        // the wall and leaves speed away from it alone.
        EXPECT_FLOAT_EQ(body->velocity().x, c.vxAfter);
        wall->SetActive(false);
    }
}

TEST_F(PlayerDetectorTest, PlatformAndBoatAreKnownOnTheSecondGroundedFrame) {
    for (const char* tag : {"MovePlatform", "Boat"}) {
        SCOPED_TRACE(tag);
        GameObject* ground = Block({0.5f, -0.5f}, {4, 1});
        ground->tag = tag;
        // One airborne call first, so that the next call counts as the first grounded one for the
        // second tag as well.
        StandAt({0, 2});
        Sense();
        StandAt({0, kGap});
        Sense();
        EXPECT_FALSE(d->isOnMovingPlatform || d->isOnBoat);
        Sense();
        const bool platform = std::string(tag) == "MovePlatform";
        EXPECT_EQ(d->isOnMovingPlatform, platform);
        EXPECT_EQ(d->isOnBoat, !platform);
        if (!platform) EXPECT_FLOAT_EQ(d->BoatPosition().x, 0.5f);
        ground->SetActive(false);
    }
}

TEST_F(PlayerDetectorTest, RisingThroughAMovingPlatformIsInPlatform) {
    GameObject* platform = Block({0, 5.5f}, {3, 0.5f}, "OneWay");
    platform->tag = "MovePlatform";
    StandAt({0, 5}, {0, 4});  // overlapping the platform from below, rising
    Sense();
    EXPECT_TRUE(d->isInPlatform) << "the hero's own collider must not hide the platform";
    // The platform spans y = 5.25 to 5.75, inside the body's 5 to 6 before; with the feet at 8 the
    // body is clear above it.
    StandAt({0, 8}, {0, 4});
    Sense();
    EXPECT_FALSE(d->isInPlatform);
}

TEST_F(PlayerDetectorTest, MotionlessInsideSceneryForMoreThanAFifthOfASecondIsStuck) {
    d->platformLayer = Mask({"Pickup"});  // a layer the body passes through, so it stays inside
    StandAt({0, 5});
    // A block inside the body, right of its centre and clear of every probe point.
    Block({0.2f, 5 + e.y}, {0.2f, 0.6f}, "Pickup");
    // The clock starts at 99999, long past the limit, so it is set to 0 to make the wait
    // measurable.
    d->timeSinceGrounded = 0;
    // At 0.02 s a call, nine calls make 0.18 s at most, below the limit. Twelve pass 0.2 s even if
    // the first adds nothing: 11 * 0.02 = 0.22.
    Sense(9);
    EXPECT_FALSE(d->isStuck);
    Sense(3);
    EXPECT_FALSE(d->isGrounded);
    EXPECT_TRUE(d->isStuck);
    const Vec2 towards = d->DirectionToNearestPlatform();
    EXPECT_NEAR(towards.x, 1, 1e-4);
    EXPECT_NEAR(towards.y, 0, 1e-4);
    body->SetVelocity({0, -0.2f});
    Sense();
    EXPECT_FALSE(d->isStuck) << "falling is not stuck";
}

TEST_F(PlayerDetectorTest, NoPlatformAroundGivesNoDirection) {
    StandAt({0, 5});
    // A zero vector is the answer for no platform, so callers must not count on a result of length
    // 1.
    EXPECT_EQ(d->DirectionToNearestPlatform(), Vec2{});
}

}  // namespace
}  // namespace nb::test
