// The boat with the real hero: it sails toward the side the hero stands on while the hero is
// aboard, stops at walls, and on a boat level the hero's respawn rides on it.
#include "PlatformFixture.h"
#include "objects/Boat.h"

namespace nb::test {
namespace {

class BoatTest : public PlatformFixture {
protected:
    /// Water between two shores: walls from x -10 to -6 and 10 to 14, the boat at x = 0. The
    /// left shore is the end of the boat's trip.
    void SetUp() override {
        Block({-8, 0}, {4, 6});
        Block({12, 0}, {4, 6});
        SpawnHero({-8, 3.5f});
        boat = Instantiate(world, "prefabs/Boat.json", 0, 1.5f)->GetComponent<Boat>();
        sprite = &world.FindPath(boat->gameObject(), "Sprite")->transform();
        GameObject* shore = Instantiate(world, "prefabs/DisableBoatSpawn.json", -8, 3.5f);
        shore->GetComponent<BoxCollider2D>()->size = {2, 2};
    }

    float BoatX() const { return boat->transform().position().x; }

    void Hold(Vec2 button) { Touch(2, TouchPhase::Began, button); }
    void Lift(Vec2 button) { Touch(2, TouchPhase::Ended, button); }

    Boat* boat = nullptr;
    Transform* sprite = nullptr;
};

// Right of the middle (the middle itself counts as right) it sails right; left of it, left,
// and the sprite turns only when the side changes.
TEST_F(BoatTest, SailsTowardTheSideTheHeroStandsOn) {
    struct Case {
        float side;
        float direction;
    };
    for (Case c : {Case{0, 1}, Case{0.8f, 1}, Case{-0.8f, -1}}) {
        SCOPED_TRACE(c.side);
        boat->transform().SetPosition({0, 1.5f, 0});
        DropHero({c.side, 2.5f});
        ASSERT_TRUE(HeroHeldBy(boat->gameObject()));
        const float from = BoatX();
        Seconds(0.5f);
        EXPECT_NEAR((BoatX() - from) * c.direction, 1.5f, 0.1f) << "3 units a second";
        EXPECT_FLOAT_EQ(sprite->localScale().x, c.direction);
        EXPECT_TRUE(HeroHeldBy(boat->gameObject()));
        body->SetPosition({-8, 3.5f});
        Frames(3);
        EXPECT_EQ(hero->transform().parent(), nullptr);
    }
}

// With nobody aboard it stays; a jump from it stops it for the time in the air.
TEST_F(BoatTest, SailsOnlyWhileTheHeroStandsOnIt) {
    Seconds(1);
    EXPECT_FLOAT_EQ(BoatX(), 0);
    DropHero({0.5f, 2.5f});
    Touch(1, TouchPhase::Began, kJumpArea);
    FramesUntil([&] { return hero->transform().parent() == nullptr; }, 30);
    const float atJump = BoatX();
    FramesUntil([&] { return HeroHeldBy(boat->gameObject()); }, 120);
    Touch(1, TouchPhase::Ended, kJumpArea);
    EXPECT_NEAR(BoatX(), atJump, 1.0f / 16) << "it waited under the hero";
}

// At a wall it stops, still holding the hero, who walks to the other half and sails back.
TEST_F(BoatTest, AWallAheadStopsItAndTheHeroCanSailBack) {
    DropHero({0.5f, 2.5f});
    Seconds(4);
    const float stopped = BoatX();
    EXPECT_LT(stopped + 1.875f, 10.0f) << "its right edge short of the wall";
    EXPECT_GT(stopped + 1.875f + 0.4f, 10.0f - 1.0f / 16) << "within the look-ahead";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(BoatX(), stopped);
    EXPECT_TRUE(HeroHeldBy(boat->gameObject()));
    Hold(kLeftButton);
    FramesUntil([&] { return heroPosition().x < BoatX() - 0.3f; }, 60);
    Lift(kLeftButton);
    Seconds(0.5f);
    EXPECT_LT(BoatX(), stopped - 1.0f);
    EXPECT_FLOAT_EQ(sprite->localScale().x, -1);
}

// Hit by a blade on the boat, the hero comes back on the boat; while it blinks the safe spot
// rides 0.2 above the boat, and past the trigger area of the shore that ends.
TEST_F(BoatTest, OnABoatLevelTheHeroRespawnsOnTheBoat) {
    DropHero({0.5f, 2.5f});
    EXPECT_TRUE(spikeDeath->boatLevel);
    Hazard({4.5f, 2}, {0.5f, 0.5f}, "Blade");
    FramesUntil([&] { return spikeDeath->isHandled; }, 120);
    ASSERT_TRUE(spikeDeath->isHandled);
    const float hitAt = BoatX();
    FramesUntil([&] { return !spikeDeath->isHandled; }, 300);
    FramesUntil([&] { return HeroHeldBy(boat->gameObject()); }, 60);
    EXPECT_TRUE(HeroHeldBy(boat->gameObject())) << "back on the boat";
    EXPECT_TRUE(d->isOnBoat);
    EXPECT_NEAR(BoatX(), hitAt, 0.2f) << "the boat waited";
    ASSERT_TRUE(invincible->isInvinceble);
    Frames(10);
    EXPECT_NEAR(spikeDeath->respawnPoint.x, BoatX(), 1.0f / 8);
    EXPECT_NEAR(spikeDeath->respawnPoint.y, boat->transform().position().y + 0.2f, 1.0f / 8);

    body->SetPosition({-8, 3.5f});
    Frames(3);
    EXPECT_FALSE(spikeDeath->boatLevel);
}

}  // namespace
}  // namespace nb::test
