// Spikes, blades and the colliders below a level: the safe spot, the death handling and the
// two respawns.
#include "HeroLevelFixture.h"
#include "objects/camera/CameraMove.h"

namespace nb::test {
namespace {

class PlayerHazardsTest : public HeroLevelFixture {
protected:
    /// A spike on the floor, its top at y = 0.5.
    GameObject* SpikeAt(float x) { return Hazard({x, 0.25f}, {1, 0.5f}, "Spike"); }
    /// A spike laid in a tile layer: one collider whose object sits at the level's origin.
    GameObject* SpikeLayerWithSpikeAt(float x) {
        GameObject* layer = Object("Spikes", {0, 0, 0});
        layer->layer = physics.LayerFromName("Hazard");
        layer->tag = "Spike";
        auto* box = layer->AddComponent<BoxCollider2D>();
        box->size = {1, 0.5f};
        box->offset = {x, 0.25f};
        world.Activate({layer});
        return layer;
    }
    /// A pit at x: the floor has a gap there with an out-of-bounds collider at its bottom.
    GameObject* OutOfBoundsAt(float x) { return Hazard({x, -8.5f}, {4, 1}, "OutOfBounds"); }

    /// Puts the hero somewhere new; the ground sensor has not looked there yet.
    void Teleport(Vec2 at) {
        body->SetPosition(at);
        body->SetVelocity({0, 0});
        d->isGrounded = d->wasGroundedLastFrame = false;
    }

    /// Drops the hero from `height` onto x.
    void DropOnto(float x, float height = 3) { Teleport({x, height}); }

    bool Handling() const { return spikeDeath->isHandled || outOfBounds->isHandled; }
};

struct Approach {
    const char* name;
    Vec2 spikeCenter, spikeSize;
    enum { Fall, Run, Jump } move;
    bool deadly;
};
// Test output names the case, not its bytes.
void PrintTo(const Approach& c, std::ostream* os) { *os << c.name; }

class SpikeApproachTest : public PlayerHazardsTest,
                          public ::testing::WithParamInterface<Approach> {};

// Normals point from the spike to the hero: a landing on top and a head bump from below
// count, a touch of its side does not.
TEST_P(SpikeApproachTest, OnlyTopAndBottomOfASpikeAreDeadly) {
    const Approach& a = GetParam();
    HeroOnFloor();
    GameObject* spike = Hazard(a.spikeCenter, a.spikeSize, "Spike");
    switch (a.move) {
        case Approach::Fall:
            DropOnto(a.spikeCenter.x);
            break;
        case Approach::Run:
            Touch(1, TouchPhase::Began, kRightButton);
            break;
        case Approach::Jump:
            Touch(1, TouchPhase::Began, kJumpArea);
            break;
    }
    FramesUntil([&] { return spikeDeath->isHandled; }, 60);
    EXPECT_EQ(spikeDeath->isHandled, a.deadly);
    EXPECT_EQ(health->health, a.deadly ? 4 : 5);
    EXPECT_EQ(spike->GetComponent<Collider2D>()->enabled(), !a.deadly);
    EXPECT_EQ(sprite->enabled(), !a.deadly);
}

INSTANTIATE_TEST_SUITE_P(
    PlayerHazards, SpikeApproachTest,
    ::testing::Values(Approach{"landed on", {2, 0.25f}, {1, 0.5f}, Approach::Fall, true},
                      Approach{"run into", {1.5f, 0.5f}, {1, 1}, Approach::Run, false},
                      Approach{"head bump", {0, 2}, {1, 0.5f}, Approach::Jump, true}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

// Blades spare a blinking hero; spikes end the blinking and kill anyway.
TEST_F(PlayerHazardsTest, BladesAreHarmlessWhileBlinkingSpikesAreNot) {
    struct Case {
        const char* tag;
        bool blinking;
        bool deadly;
    };
    const Case cases[] = {{"Blade", true, false}, {"Blade", false, true}, {"Spike", true, true}};
    HeroOnFloor();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.blinking ? " blinking" : ""));
        if (c.blinking) invincible->StartPlayerInvinceble();
        GameObject* hazard = nullptr;
        if (std::string(c.tag) == "Blade") {
            // A spinning blade is a trigger circle.
            hazard = Object("Blade", Vec3(heroPosition() + Vec2{0.6f, 0}));
            hazard->tag = "Blade";
            hazard->layer = physics.LayerFromName("Hazard");
            hazard->AddComponent<CircleCollider2D>()->isTrigger = true;
            world.Activate({hazard});
        } else {
            hazard = SpikeAt(heroPosition().x + 3);
            DropOnto(heroPosition().x + 3);
        }
        FramesUntil([&] { return spikeDeath->isHandled; }, 60);
        EXPECT_EQ(spikeDeath->isHandled, c.deadly);
        if (c.deadly) {
            EXPECT_FALSE(invincible->HasRunningCoroutines()) << "the blinking was stopped";
            EXPECT_FALSE(hitBox->enabled());
            EXPECT_EQ(health->health, 4);
        } else {
            EXPECT_EQ(health->health, 5);
        }
        FramesUntil([&] { return spikeDeath->spawned; }, 300);
        world.DestroyImmediate(hazard);
        FramesUntil([&] { return !invincible->isInvinceble; }, 300);
        Frames(30);
        health->health = 5;
    }
}

// The last point lost to a hazard bursts the hero for good: no respawn follows.
TEST_F(PlayerHazardsTest, LosingTheLastPointToAHazardBurstsTheHeroAndEndsTheLevel) {
    struct Case {
        const char* name;
        bool outOfBounds;
        float burstHeight;
    };
    for (const Case& c : {Case{"spike", false, 0.5f}, Case{"out of bounds", true, 0.7f}}) {
        SCOPED_TRACE(c.name);
        world.Clear();
        HeroOnFloor();
        if (c.outOfBounds) {
            OutOfBoundsAt(3);
            DropOnto(3, -6);
        } else {
            SpikeAt(3);
            DropOnto(3);
        }
        health->health = 0;
        FramesUntil([&] { return !hero->activeInHierarchy(); }, 120);
        ASSERT_FALSE(hero->activeInHierarchy());
        const Vec2 at = heroPosition();
        EXPECT_EQ(burst->particleCount(), 40);
        EXPECT_TRUE(Approx(burst->transform().position().xy(), at + Vec2{0, c.burstHeight}));
        EXPECT_TRUE(deathTransition->activeSelf());
        EXPECT_EQ(rig->parentObject(), nullptr);
        Seconds(2.5f);
        EXPECT_FALSE(hero->activeInHierarchy()) << "no respawn";
        EXPECT_EQ(health->health, 0);
    }
}

// Either respawn puts the hero back at the safe spot with the level's gravity, blinking.
// After a spike it is a step further from where the spike was touched.
TEST_F(PlayerHazardsTest, AfterARespawnTheHeroIsAtTheSafeSpotWithGravity625) {
    for (bool outOfBounds : {false, true}) {
        SCOPED_TRACE(outOfBounds ? "out of bounds" : "spike");
        world.Clear();
        HeroOnFloor(1);  // right of the spike layer's origin, left of the spike
        const Vec2 spot = heroPosition();
        GameObject* hazard = nullptr;
        if (outOfBounds) {
            hazard = OutOfBoundsAt(3);
            DropOnto(3, -6);
        } else {
            hazard = SpikeLayerWithSpikeAt(3);
            DropOnto(3);
        }
        FramesUntil([&] { return Handling(); }, 120);
        ASSERT_TRUE(Handling());
        body->SetGravityScale(0);  // as a dive cut short in its hang leaves it
        EXPECT_EQ(health->health, 4);
        EXPECT_EQ(rig->parentObject(), nullptr) << "the camera stays behind";
        EXPECT_FALSE(spikeDeath->spawned);
        FramesUntil([&] { return spikeDeath->spawned; }, 300);
        EXPECT_FALSE(Handling());
        EXPECT_EQ(body->GetGravityScale(), 6.25f);
        const float x = outOfBounds ? spot.x : spot.x - 0.1f;
        EXPECT_NEAR(heroPosition().x, x, 1e-4);
        EXPECT_NEAR(heroPosition().y, spot.y + 0.01f, 0.02f);
        EXPECT_TRUE(invincible->isInvinceble);
        EXPECT_TRUE(body->simulated());
        EXPECT_TRUE(controller->enabled());
        EXPECT_TRUE(mobileInput->enabled());
        EXPECT_EQ(hero->transform().GetChild(0), &rig->transform()) << "the rig is back";
        EXPECT_TRUE(hazard->GetComponent<Collider2D>()->enabled());
        EXPECT_EQ(state->playerAction, PlayerAction::Idle);
    }
}

TEST_F(PlayerHazardsTest, AfterARespawnTheHeroRunsTheWayThePlayerHoldsNow) {
    HeroOnFloor(1);
    OutOfBoundsAt(3);
    Touch(1, TouchPhase::Began, kRightButton);  // falls out holding right
    DropOnto(3, -6);
    FramesUntil([&] { return Handling(); }, 120);
    ASSERT_TRUE(Handling());
    Touch(1, TouchPhase::Ended, kRightButton);
    Touch(2, TouchPhase::Began, kLeftButton);  // let go and turned around while away
    FramesUntil([&] { return spikeDeath->spawned; }, 300);
    ASSERT_TRUE(spikeDeath->spawned);
    Seconds(0.3f);
    EXPECT_EQ(mobileInput->Horizontal, -1);
    EXPECT_LT(body->velocity().x, -4) << "runs left at full speed";
}

// On a moving platform (out of bounds) or while blinking the spot is kept; a spike's spot
// rides on the boat while the hero blinks.
TEST_F(PlayerHazardsTest, TheSafeSpotIsTakenOnlyWhereItIsSafe) {
    struct Case {
        const char* ground;  // tag of what the hero stands on
        bool blinking;
        bool outOfBoundsTakes, spikeTakes;
    };
    const Case cases[] = {{"", false, true, true},
                          {"MovePlatform", false, false, false},
                          {"Boat", false, true, true},
                          {"", true, false, false}};
    HeroOnFloor();
    const Vec2 start = heroPosition();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ground) + (c.blinking ? " blinking" : ""));
        GameObject* ground = Block({30, -0.5f}, {4, 1});
        ground->tag = c.ground;
        if (c.blinking) invincible->StartPlayerInvinceble();
        Teleport({30, 0.5f});
        Frames(10);
        EXPECT_NEAR(outOfBounds->respawnPoint.x, c.outOfBoundsTakes ? 30 : start.x, 1e-4);
        EXPECT_NEAR(spikeDeath->respawnPoint.x, c.spikeTakes ? 30 : start.x, 1e-4);
        Teleport(start);
        world.DestroyImmediate(ground);
        FramesUntil([&] { return !invincible->isInvinceble; }, 200);
        Frames(10);
        spikeDeath->boatLevel = false;
    }
}

TEST_F(PlayerHazardsTest, OnABoatLevelTheSpikeSpotFollowsTheBoatWhileBlinking) {
    HeroOnFloor();
    GameObject* boat = Block({30, -0.5f}, {4, 1});
    boat->tag = "Boat";
    Teleport({30, 0.5f});
    Frames(5);
    ASSERT_TRUE(spikeDeath->boatLevel);
    invincible->StartPlayerInvinceble();
    boat->transform().SetPosition({32, -0.5f, 0});
    Teleport({32, 0.5f});
    Frames(5);
    EXPECT_TRUE(Approx(spikeDeath->respawnPoint.xy(), {32, -0.3f}));
}

// While falling out of bounds is handled, neither another fall nor a spike starts anything.
TEST_F(PlayerHazardsTest, NothingStartsASecondDeathDuringAnOutOfBoundsRespawn) {
    HeroOnFloor();
    OutOfBoundsAt(3);
    DropOnto(3, -6);
    FramesUntil([&] { return outOfBounds->isHandled; }, 120);
    ASSERT_EQ(health->health, 4);
    Seconds(1.1f);  // back at the safe spot; the pit's contact has ended
    GameObject* spike = SpikeAt(heroPosition().x);
    Frames(5);
    EXPECT_FALSE(spikeDeath->isHandled) << "spikes wait for the respawn";
    EXPECT_TRUE(spike->GetComponent<Collider2D>()->enabled());
    world.DestroyImmediate(spike);
    DropOnto(3, -6);  // into the pit again
    Frames(20);
    EXPECT_EQ(health->health, 4);
    FramesUntil([&] { return spikeDeath->spawned; }, 300);
    EXPECT_EQ(health->health, 4);
    EXPECT_FALSE(outOfBounds->isHandled);
}

// The fall that came during the respawn left the hero lying on the pit's floor, a contact
// that never begins again: once the respawn is over it counts, so the hero is never stuck
// below the level.
TEST_F(PlayerHazardsTest, LyingOnThePitFloorAfterARespawnIsAFallOutOfBounds) {
    HeroOnFloor();
    OutOfBoundsAt(3);
    DropOnto(3, -6);
    FramesUntil([&] { return outOfBounds->isHandled; }, 120);
    Seconds(1.1f);
    DropOnto(3, -6);  // into the pit again, unseen
    FramesUntil([&] { return spikeDeath->spawned; }, 300);
    ASSERT_EQ(health->health, 4);
    FramesUntil([&] { return outOfBounds->isHandled; }, 10);
    EXPECT_TRUE(outOfBounds->isHandled);
    EXPECT_EQ(health->health, 3);
    FramesUntil([&] { return spikeDeath->spawned; }, 300);
    EXPECT_GT(heroPosition().y, -6.0f) << "back at the safe spot";
}

}  // namespace
}  // namespace nb::test
