// Fast bodies against one-tile floors and walls, at the game's speeds and beyond: they stop
// at the surface, whether the body asks for a sweep in every step or gets it only when fast.
// Crowds resting on a floor stay on it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/Physics.h"
#include "platform/World.h"

namespace nb {
namespace {

constexpr float kStep = 0.02f;

class PhysicsSweepTest : public ::testing::Test {
protected:
    PhysicsSweepTest() { world.SetServices(&physics, nullptr, nullptr, nullptr); }
    ~PhysicsSweepTest() override { world.Clear(); }

    /// A solid tile block, outlined as the tile layers outline theirs (a closed loop).
    void Tiles(Vec2 min, Vec2 max) {
        GameObject* o = world.CreateObject("Tiles");
        auto* edge = o->AddComponent<EdgeCollider2D>();
        edge->closed = true;
        edge->loops = {{{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}}};
        world.Activate({o});
    }
    Rigidbody2D* Box(Vec2 at, Vec2 size, float gravityScale, bool continuous) {
        GameObject* o = world.CreateObject("Box");
        o->transform().SetLocalPosition(Vec3(at));
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->gravityScale = gravityScale;
        rb->continuous = continuous;
        o->AddComponent<BoxCollider2D>()->size = size;
        world.Activate({o});
        return rb;
    }
    void Step(int n) {
        for (int i = 0; i < n; ++i) physics.Step(world, kStep);
    }

    Physics physics;
    World world;
};

struct FastCase {
    std::string what;
    Vec2 size;
    Vec2 velocity;  // units/s, kept up by gravity or given once
    bool continuous;
};
void PrintTo(const FastCase& c, std::ostream* out) { *out << c.what; }

// A one-tile floor from y = 0 to 1 and a one-tile wall from x = 4 to 5 standing on it.
class FastBodyTest : public PhysicsSweepTest, public ::testing::WithParamInterface<FastCase> {};

TEST_P(FastBodyTest, StopsAtAOneTileFloorOrWall) {
    const FastCase& c = GetParam();
    Tiles({-20, 0}, {20, 1});
    Tiles({4, 1}, {5, 4});
    const bool falling = c.velocity.x == 0;
    // Falling: from high up onto the floor; sideways: sliding on the floor into the wall.
    Vec2 start = falling ? Vec2{0, 12} : Vec2{0, 1 + c.size.y * 0.5f};
    Rigidbody2D* body = Box(start, c.size, falling ? 0 : 1, c.continuous);
    for (int i = 0; i < 60; ++i) {
        if (i < 30) body->SetVelocity(c.velocity);  // held at speed until the surface stops it
        Step(1);
        Vec2 p = body->position();
        ASSERT_GE(p.y - c.size.y * 0.5f, 1 - 0.05f) << "into the floor at step " << i;
        ASSERT_LE(p.x + c.size.x * 0.5f, 4 + 0.05f) << "into the wall at step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, FastBodyTest,
    ::testing::Values(
        // The hero's box: its dive, and three times it; running into a wall, and far faster.
        FastCase{"HeroDive", {0.75f, 1}, {0, -22}, true},
        FastCase{"HeroThriceTheDive", {0.75f, 1}, {0, -66}, true},
        FastCase{"HeroRunsIntoAWall", {0.75f, 1}, {9, 0}, true},
        FastCase{"HeroFarFasterIntoAWall", {0.75f, 1}, {60, 0}, true},
        // Small things that ask for nothing (a gum drop, a thrown crumb): swept when fast.
        FastCase{"SmallThingFalling", {0.25f, 0.25f}, {0, -40}, false},
        FastCase{"SmallThingSlidingIntoAWall", {0.25f, 0.25f}, {40, 0}, false},
        FastCase{"EnemySizedFalling", {1, 1}, {0, -30}, false}),
    [](const ::testing::TestParamInfo<FastCase>& info) { return info.param.what; });

TEST_F(PhysicsSweepTest, ACrowdInPilesStaysOnAOneTileFloor) {
    Tiles({-10, 0}, {10, 1});
    Tiles({-10, 1}, {-9, 8});  // walls the crowd is pushed against
    Tiles({9, 1}, {10, 8});
    std::vector<Rigidbody2D*> crowd;
    // Piles of overlapping enemy-sized bodies dropped together, as a crowd is placed.
    for (int pile = 0; pile < 6; ++pile)
        for (int k = 0; k < 12; ++k)
            crowd.push_back(
                Box({-7.5f + 3 * pile + 0.07f * (k % 9), 1.5f + 0.3f * k}, {0.8f, 0.8f}, 3, false));
    // While the piles push apart a body may be pressed into the floor's skin for a step or
    // two; it must never get halfway through, and all must end up standing on it.
    for (int i = 0; i < 400; ++i) {
        Step(1);
        for (Rigidbody2D* rb : crowd) {
            ASSERT_GT(rb->position().y - 0.4f, 0.5f) << "into the floor at step " << i;
            ASSERT_GT(rb->position().x, -9.5f);
            ASSERT_LT(rb->position().x, 9.5f);
        }
    }
    for (Rigidbody2D* rb : crowd) EXPECT_GE(rb->position().y - 0.4f, 1 - 0.03f);
}

}  // namespace
}  // namespace nb
