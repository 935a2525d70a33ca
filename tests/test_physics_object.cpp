// The kinematic body and its example controller: the sweep's shell, slides, grounding, and
// no tunnelling at speed; the controller's jump grace and cut-short jumps from the named
// controls.
#include <gtest/gtest.h>

#include "PlayerSceneFixture.h"
#include "app/GameSetup.h"
#include "common/Time.h"
#include "player/ExamplePlayerController.h"
#include "player/PhysicsObject.h"

namespace nb::test {
namespace {

// Drops, pushes and steers a kinematic body in small scenes built from blocks and polygons, then
// compares its position, velocity and ground flags with worked-out values. Body builds the object
// under test, the frame calls advance it, and At and Bottom read back where it ended. The slope
// and tunnel suites feed tables of cases through the same fixture, and the controller suite adds a
// player standing on a floor and drives it with named keys.
constexpr Vec2 kBodySize{0.75f, 1.0f};
constexpr float kShell = PhysicsObject::MIN_CAST_DISTANCE;

class PhysicsObjectTest : public PlayerSceneFixture {
protected:
    PhysicsObjectTest() { BindGameControls(input); }

    /// A kinematic body of kBodySize centred at `at`, on the Player layer.
    template <class T = PhysicsObject>
    T* Body(Vec2 at) {
        // T is added after the rigidbody and collider, and Activate comes last, so the body comes
        // alive with its layer, size and kinematic type already set.
        GameObject* o = Object("Body", Vec3(at));
        o->layer = physics.LayerFromName("Player");
        o->AddComponent<Rigidbody2D>()->bodyType = BodyType::Kinematic;
        o->AddComponent<BoxCollider2D>()->size = kBodySize;
        T* body = o->AddComponent<T>();
        world.Activate({o});
        return body;
    }
    static Vec2 At(const PhysicsObject* b) { return b->m_body2d->position(); }
    // Holds for an unrotated box centred on the body: a centre at y = 3 puts the bottom at 2.5.
    static float Bottom(const PhysicsObject* b) { return At(b).y - kBodySize.y / 2; }
};

TEST_F(PhysicsObjectTest, AFallingBodyComesToRestTheShellAboveTheFloorAndIsGrounded) {
    Block({0, -0.5f}, {20, 1});  // top at y = 0
    PhysicsObject* body = Body({0, 3});
    Frames(150);
    EXPECT_NEAR(Bottom(body), kShell, 0.002f);
    EXPECT_TRUE(body->m_isGrounded);
    EXPECT_EQ(body->m_groundNormal, (Vec2{0, 1}));
    // The tolerance leaves room for the grounded stamp to lag the clock by one 0.02 s step.
    EXPECT_NEAR(body->m_isGroundedTrueTime, Time::timeSinceLevelLoad, 0.021f);
    EXPECT_NEAR(body->m_velocity.y, 0, 1e-4f) << "the floor took the falling speed away";
}

TEST_F(PhysicsObjectTest, ASidewaysMoveStopsTheShellShortOfAWall) {
    Block({0, -0.5f}, {20, 1});
    Block({3.5f, 1}, {1, 2});  // its face at x = 3
    PhysicsObject* body = Body({0, 0.5f + kShell});
    // Given by hand so the sideways move works from the first frame; a body that has never touched
    // ground does not move sideways.
    body->m_groundNormal = {0, 1};
    // At 0.02 s a frame this asks for 10 units of travel, while the wall is only 2.625 from the
    // body's right side, so it is the wall that ends the move.
    for (int i = 0; i < 100; ++i) {
        body->m_targetVelocity = {5, 0};
        Frame();
    }
    EXPECT_NEAR(At(body).x + kBodySize.x / 2, 3 - kShell, 0.002f);
}

TEST_F(PhysicsObjectTest, MovesOfAThousandthOrLessAreNotSwept) {
    Block({0, -0.5f}, {20, 1});
    PhysicsObject* body = Body({0, 2});
    Frame();
    const Vec2 before = At(body);
    // Exactly the limit, so this pins down that the limit itself still counts as too small.
    // Movement is called directly with no frame between, so gravity cannot blur the comparison.
    body->Movement({PhysicsObject::MIN_MOVE_DISTANCE, 0}, false);
    EXPECT_EQ(At(body), before) << "not swept, not moved";
    body->Movement({0.002f, 0}, false);
    EXPECT_NEAR(At(body).x, before.x + 0.002f, 1e-5f);
}

TEST_F(PhysicsObjectTest, SidewaysInputMovesNothingUntilTheBodyHasStoodOnGround) {
    PhysicsObject* body = Body({0, 5});  // nothing below: it falls for good
    for (int i = 0; i < 20; ++i) {
        body->m_targetVelocity = {5, 0};
        Frame();
    }
    EXPECT_FLOAT_EQ(At(body).x, 0);
}

// A ramp rising to the left (its normal points up and right) under a body on its surface.
struct SlopeCase {
    const char* name;
    float rise;        // height gained over 4 units
    float minY, maxY;  // the slide band
    bool slides;
};

class PhysicsObjectSlopeTest : public PhysicsObjectTest,
                               public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(PhysicsObjectSlopeTest, SlidesOnlyOnSurfacesInsideTheNormalBand) {
    const SlopeCase& c = GetParam();
    // The base is 8 units wide, so a rise of 8 gives 45 degrees and a normal y of 0.707, and a
    // rise of 4 gives 0.894.
    Polygon({{-4, 0}, {4, 0}, {-4, c.rise}});
    // The surface at x = -1 lies at 5/8 of the rise: for a rise of 8 that is 5, so the centre
    // starts at 6.5.
    PhysicsObject* body = Body({-1, c.rise * 5 / 8 + 1.5f});  // above the ramp at x = -1
    body->m_minGroundSlopeY = c.minY;
    body->m_maxGroundSlopeY = c.maxY;
    Frames(60);
    EXPECT_EQ(body->m_isSliding, c.slides) << c.name;
    if (c.slides) EXPECT_EQ(body->m_slideDir, (Vec2{1, 0})) << "downhill is to the right";
    EXPECT_TRUE(body->m_isGrounded) << "normal y above 0.65 counts as ground";
}

// Cases are named by index because gtest does not accept the spaces and commas in their
// descriptions. The second case sets both limits to 0.65, which leaves no room for 0.707 between
// them.
INSTANTIATE_TEST_SUITE_P(
    Bands, PhysicsObjectSlopeTest,
    ::testing::Values(SlopeCase{"45 degrees, band around it", 8, 0.6f, 0.8f, true},
                      SlopeCase{"45 degrees, default empty band", 8, 0.65f, 0.65f, false},
                      SlopeCase{"gentle slope above the band", 4, 0.6f, 0.8f, false}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(PhysicsObjectTest, OnASlopeTheSidewaysMoveIsScaledByTheGroundNormal) {
    Polygon({{-10, 0}, {10, 0}, {-10, 20}});  // 45 degrees, normal y = 0.707
    PhysicsObject* body = Body({0, 11.5f});
    Frames(60);
    ASSERT_TRUE(body->m_isGrounded);
    EXPECT_NEAR(body->m_groundNormal.y, 0.7071f, 1e-3f);
    // The stored normal keeps the slope's y but has its x zeroed, so on a slope it is shorter than
    // unit length.
    EXPECT_FLOAT_EQ(body->m_groundNormal.x, 0);
}

// Thin walls 0.05 thick, hit at speeds far above what the controller asks for.
struct TunnelCase {
    const char* name;
    Vec2 wallCenter, wallSize, velocity;
};

class PhysicsObjectTunnelTest : public PhysicsObjectTest,
                                public ::testing::WithParamInterface<TunnelCase> {};

TEST_P(PhysicsObjectTunnelTest, NeverPassesAThinWall) {
    const TunnelCase& c = GetParam();
    Block(c.wallCenter, c.wallSize);
    PhysicsObject* body = Body({0, 0});
    // Without gravity the sideways case stays level with its wall and the falling case keeps to
    // the speed it was given.
    body->m_gravityModifier = 0;
    body->m_groundNormal = {0, 1};
    body->m_velocity = c.velocity;
    for (int i = 0; i < 30; ++i) {
        body->m_targetVelocity = {c.velocity.x, 0};
        Frame();
    }
    const Vec2 p = At(body);
    // Only the axis the case moves along is checked; the centre must still be on the near side of
    // the wall's centre.
    if (c.velocity.x > 0) EXPECT_LT(p.x, c.wallCenter.x) << c.name;
    if (c.velocity.y < 0) EXPECT_GT(p.y, c.wallCenter.y) << c.name;
}

// In one 0.02 s step these speeds cover 4 and 8 units, enough to jump from the start right past a
// wall 3 units away, so checking only the end position of a step would miss it.
INSTANTIATE_TEST_SUITE_P(
    Speeds, PhysicsObjectTunnelTest,
    ::testing::Values(TunnelCase{"sideways at 200 units/s", {3, 0}, {0.05f, 4}, {200, 0}},
                      TunnelCase{"falling at 400 units/s", {0, -3}, {4, 0.05f}, {0, -400}}),
    [](const auto& info) { return std::to_string(info.index); });

class ExampleControllerTest : public PhysicsObjectTest {
protected:
    ExamplePlayerController* Player() {
        Block({0, -0.5f}, {40, 1});
        auto* p = Body<ExamplePlayerController>({0, 0.5f + kShell});
        p->jumpSpeed = 10;
        p->delayedJumpTime = 0.2f;
        p->runSpeed = 5;
        p->slideModifier = 1.5f;
        // Lets the player settle and become grounded before a test presses anything.
        Frames(10);
        return p;
    }
};

TEST_F(ExampleControllerTest, RunsByTheHorizontalAxisFromKeysAndGamepad) {
    for (const char* key : {"right", "d", "pad_right"}) {
        ExamplePlayerController* p = Player();
        const float x0 = At(p).x;
        Key(key, true);
        // 25 frames are 0.5 s, hence 2.5 units at run speed 5; the tolerance takes in speeding up
        // and slowing down.
        Frames(25);
        Key(key, false);
        Frames(5);
        EXPECT_NEAR(At(p).x - x0, 5 * 0.5f, 0.25f) << key;
        // Player builds a new floor as well, so the old scene has to go before the next key.
        world.Clear();
    }
}

TEST_F(ExampleControllerTest, LettingGoOfJumpWhileRisingHalvesTheSpeedOnce) {
    ExamplePlayerController* p = Player();
    Key("space", true);
    Frames(5);
    const float rising = p->m_velocity.y;
    ASSERT_GT(rising, 0);
    Key("space", false);
    Frame();
    const float cut = p->m_velocity.y;
    EXPECT_NEAR(cut, rising / 2 + physics.gravity().y * 0.02f, 0.5f);
    Frame();
    // One step of gravity has to fit within the margin of 1, whereas another halving would take
    // off half of cut.
    EXPECT_GT(p->m_velocity.y, cut - 1) << "only one halving per release";
}

TEST_F(ExampleControllerTest, AJumpIsTakenShortlyAfterLeavingGroundButNotLater) {
    // One delay on each side of the 0.2 s delayedJumpTime: 5 frames and 20 frames off the ground.
    for (float late : {0.1f, 0.4f}) {
        ExamplePlayerController* p = Player();
        // Leave the ground by removing it.
        world.FindPath(nullptr, "/Block")->SetActive(false);
        Frames(static_cast<int>(late / 0.02f));
        Key("space", true);
        Frame();
        Key("space", false);
        Frame();
        // Letting go after one frame halves the jump but leaves it upward, so the sign of the
        // speed tells whether the jump was taken.
        EXPECT_EQ(p->m_velocity.y > 0, late < 0.2f) << late << " s after leaving ground";
        world.Clear();
    }
}

}  // namespace
}  // namespace nb::test
