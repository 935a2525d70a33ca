// Drop platforms with the real hero: they give way a moment after a landing, are gone for two
// seconds, and always come back whole.
#include "PlatformFixture.h"
#include "common/Time.h"
#include "objects/DropPlatform.h"
#include "platform/Particles.h"

namespace nb::test {
namespace {

// Every test runs once for each platform variant, with the hero waiting on the floor away from the
// platform until a test drops him onto it. The tests follow the platform through countingDown, its
// collider and its Sprites child: a landing starts the countdown, the collider going off marks the
// drop, and all three together tell when it is whole again. The waits are limited to a number of
// frames, so the state is checked again after them. This constant is the shake's share, in
// seconds, of the time from landing to drop.
constexpr float kShakeClip = 0.45f;

struct Variant {
    const char* name;
    const char* prefab;
    float delay;  // landing to shake
};

class DropPlatformTest : public PlatformFixture, public ::testing::WithParamInterface<Variant> {
protected:
    // The hero starts at x = -8 and the platform stands at x = 2, so no countdown begins before a
    // test asks for one.
    void SetUp() override {
        HeroOnFloor(-8);
        GameObject* o = Instantiate(world, GetParam().prefab, 2, 3);
        drop = o->GetComponent<DropPlatform>();
        collider = o->GetComponent<Collider2D>();
        sprites = world.FindPath(o, "Sprites");
        crumbs = world.FindPath(o, "Crumbs")->GetComponent<ParticleSystem>();
    }

    // Clearing the velocity makes each fall start alike, whatever the hero was doing before. The
    // wait stops in the frame in which the countdown is first seen, so a timing taken right after
    // it starts at the landing.
    void LandOnIt() {
        body->SetPosition({2, 4.5f});
        body->SetVelocity({0, 0});
        FramesUntil([&] { return drop->countingDown; }, 60);
    }

    /// Seconds until the platform is gone.
    float TimeToDrop() {
        // Time counts from this call, not from the landing, so call it straight after the
        // countdown has begun.
        const double from = Time::timeSinceLevelLoad;
        FramesUntil([&] { return !collider->enabled(); }, 200);
        return static_cast<float>(Time::timeSinceLevelLoad - from);
    }

    // The countdown flag is part of the test because a platform that is still shaking has its
    // collider and sprites on too.
    bool Whole() const { return collider->enabled() && sprites->activeSelf() && !drop->countingDown; }

    DropPlatform* drop = nullptr;
    Collider2D* collider = nullptr;
    GameObject* sprites = nullptr;
    ParticleSystem* crumbs = nullptr;
};

TEST_P(DropPlatformTest, GivesWayAfterItsDelayAndTheShakeThenFormsAgainTwoSecondsLater) {
    LandOnIt();
    ASSERT_TRUE(drop->countingDown);
    // The slow variant takes 0.5 + 0.45 = 0.95 s and the quick one 0.1 + 0.45 = 0.55 s.
    EXPECT_NEAR(TimeToDrop(), GetParam().delay + kShakeClip, 0.05f);
    EXPECT_FALSE(sprites->activeSelf());
    EXPECT_EQ(crumbs->particleCount(), 30);
    EXPECT_TRUE(drop->countingDown) << "still under way while gone";
    // Taken before the hero's fall is followed, so the frames spent on that fall count towards the
    // two seconds.
    const double goneAt = Time::timeSinceLevelLoad;
    // The height is checked as well because being grounded alone could still refer to the platform
    // he was just standing on.
    FramesUntil([&] { return d->isGrounded && heroPosition().y < 1; }, 100);
    EXPECT_NEAR(heroPosition().y, 0.5f, 0.05f) << "the hero fell through to the floor";
    FramesUntil([&] { return Whole(); }, 200);
    EXPECT_TRUE(Whole());
    EXPECT_NEAR(Time::timeSinceLevelLoad - goneAt, 2.0, 0.05);
}

// A hero who leaves within 0.3 s calls the drop off; the landing after that starts a fresh
// countdown.
TEST_P(DropPlatformTest, ALeaveWithinTheCancelWindowCallsTheDropOff) {
    LandOnIt();
    // The jump comes directly after the landing, well inside the 0.3 s window, and its fall brings
    // the hero back onto the same platform.
    Jump();
    FramesUntil([&] { return !drop->countingDown; }, 10);
    EXPECT_FALSE(drop->countingDown) << "called off";
    FramesUntil([&] { return drop->countingDown; }, 100);
    ASSERT_TRUE(drop->countingDown) << "landed again";
    EXPECT_NEAR(TimeToDrop(), GetParam().delay + kShakeClip, 0.05f)
        << "timed from the second landing";
}

// Switched off while counting down or while gone, it comes back whole and drops again.
TEST_P(DropPlatformTest, SwitchedOffMidDropItComesBackWhole) {
    for (bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "while gone" : "while counting down");
        LandOnIt();
        if (gone) TimeToDrop();
        // The hero is moved away first, so that the platform does not meet him again when it is
        // switched back on and start a new drop.
        body->SetPosition({-8, 0.5f});
        drop->gameObject()->SetActive(false);
        Frames(3);
        drop->gameObject()->SetActive(true);
        Frame();
        EXPECT_TRUE(Whole());
        Seconds(3);
        EXPECT_TRUE(Whole()) << "nothing left running";
        LandOnIt();
        EXPECT_NEAR(TimeToDrop(), GetParam().delay + kShakeClip, 0.05f);
        // 2.2 s outlasts the two-second absence, so the next round begins with the platform back
        // in place.
        Seconds(2.2f);
        body->SetPosition({-8, 0.5f});
        Frames(5);
    }
}

// The name function puts the variant's name into the test's name, so names must be unique and use
// only characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Drop, DropPlatformTest,
    ::testing::Values(Variant{"DropPlatform", "prefabs/DropPlatform.json", 0.5f},
                      Variant{"DropPlatformQuick", "prefabs/DropPlatformQuick.json", 0.1f}),
    [](const ::testing::TestParamInfo<Variant>& info) { return info.param.name; });

}  // namespace
}  // namespace nb::test
