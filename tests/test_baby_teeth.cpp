// Lost baby teeth: the touch holds the hero, the tooth hops three times and runs off, and the
// HUD counts it only once it is out of sight; the crying area; group pickups.
#include <cmath>
#include <vector>

#include "PickupFixture.h"
#include "common/Time.h"
#include "level/BabyTeeth.h"
#include "level/BabyTeethCollectHack.h"
#include "level/BabyTeethCollected.h"
#include "level/BabyTeethCryTrigger.h"
#include "platform/Animator.h"
#include "platform/Particles.h"

namespace nb::test {
namespace {

struct Tooth {
    GameObject* root;
    GameObject* figure;
    GameObject* trigger;
    GameObject* cryArea;
    BabyTeethCollected* collected;
    BabyTeeth* teeth;
};

class BabyTeethTest : public PickupFixture {
protected:
    Tooth MakeTooth(Vec2 at) {
        GameObject* root = Spawn("prefabs/BabyTooth.json", at);
        Tooth t{root,
                world.FindPath(root, "Figure"),
                world.FindPath(root, "Trigger"),
                world.FindPath(root, "CryArea"),
                nullptr,
                nullptr};
        t.collected = t.figure->GetComponent<BabyTeethCollected>();
        t.teeth = t.trigger->GetComponent<BabyTeeth>();
        return t;
    }

    bool HeroHeld() const { return !controller->enabled() && !mobileInput->enabled(); }
    bool HeroFree() const { return controller->enabled() && mobileInput->enabled(); }

    /// Walks the hero right into the tooth and lets go of the button.
    void WalkInto(const Tooth& t) {
        RunRight();
        FramesUntil([&] { return !t.trigger->activeSelf(); }, 300);
        ASSERT_FALSE(t.trigger->activeSelf()) << "the hero reached the tooth";
        StopRunning();
    }

    /// Runs frames until the figure's run has started; returns the level times at which
    /// each hop ended.
    std::vector<float> HopsUntilRun(const Tooth& t) {
        std::vector<float> hopEnds;
        int seen = t.collected->collectedCount;
        FramesUntil([&] {
            if (t.collected->collectedCount != seen) {
                seen = t.collected->collectedCount;
                hopEnds.push_back(Time::timeSinceLevelLoad);
            }
            return t.figure->GetComponent<Animator>()->IsInState("run");
        });
        return hopEnds;
    }
};

TEST_F(BabyTeethTest, AFoundToothHoldsTheHeroHopsThriceRunsOffAndIsShownOnceOutOfSight) {
    Tooth t = MakeTooth({4, 0});
    WalkInto(t);
    EXPECT_EQ(teethPickup->babyTeethCount, 1) << "counted at the touch";
    EXPECT_EQ(gameInfo->currentBabyTeethCount, 0) << "shown only later";
    EXPECT_TRUE(t.teeth->isActivated);
    EXPECT_FALSE(t.cryArea->activeSelf());
    EXPECT_TRUE(HeroHeld());
    EXPECT_EQ(state->playerAction, PlayerAction::Idle);
    EXPECT_NEAR(body->velocity().x, 0, 1e-6) << "running stops";
    const float heldAt = heroPosition().x;

    const std::vector<float> hopEnds = HopsUntilRun(t);
    ASSERT_EQ(hopEnds.size(), 3u);
    EXPECT_EQ(t.collected->collectedCount, 3);
    for (size_t i = 1; i < hopEnds.size(); ++i)
        EXPECT_NEAR(hopEnds[i] - hopEnds[i - 1], 0.45f, 0.03f) << "one hop animation each";
    EXPECT_TRUE(t.collected->spriteRenderer->flipX) << "faces right for a run to the right";

    const float runStart = Time::timeSinceLevelLoad;
    const SpriteRenderer* figureSprite = t.collected->spriteRenderer;
    FramesUntil([&] {
        if (figureSprite->isVisible()) {
            EXPECT_EQ(gameInfo->currentBabyTeethCount, 0);
            EXPECT_TRUE(HeroHeld());
        }
        return !t.figure->activeSelf();
    });
    EXPECT_FALSE(t.figure->activeSelf());
    EXPECT_LT(Time::timeSinceLevelLoad - runStart, 3) << "ran out of sight, well before the cap";
    EXPECT_GT(t.figure->transform().position().x, heroPosition().x + 10);
    EXPECT_EQ(gameInfo->currentBabyTeethCount, 1);
    EXPECT_TRUE(HeroFree());
    EXPECT_TRUE(world.FindPath(t.root, "Sounds")->GetComponent<AudioSource>()->isPlaying());
    EXPECT_NEAR(heroPosition().x, heldAt, 1e-3) << "the hero stood still all along";
}

TEST_F(BabyTeethTest, TouchedInMidAirTheHeroLosesItsSidewaysSpeedAndFallsWithoutControl) {
    Tooth t = MakeTooth({4, 0});
    Place({3.9f, 2.5f});
    body->SetVelocity({2, 0});
    FramesUntil([&] { return !t.trigger->activeSelf(); }, 100);
    ASSERT_FALSE(t.trigger->activeSelf());
    EXPECT_EQ(body->velocity().x, 0);
    EXPECT_LT(body->velocity().y, 0) << "the fall goes on";

    const float x = heroPosition().x;
    FramesUntil(
        [&] {
            EXPECT_EQ(body->velocity().x, 0);
            EXPECT_TRUE(HeroHeld());
            return heroPosition().y < 0.55f;
        },
        100);
    EXPECT_NEAR(heroPosition().x, x, 1e-4);
    EXPECT_NEAR(heroPosition().y, 0.5f, 0.05f) << "down on the floor";
}

TEST_F(BabyTeethTest, AToothStuckInSightCountsAsGoneAfterTenSecondsOfRunning) {
    Tooth t = MakeTooth({4, 0});
    Block({4.8f, 2}, {0.5f, 4});  // right in the way of its run
    WalkInto(t);
    HopsUntilRun(t);
    const float runStart = Time::timeSinceLevelLoad;

    FramesUntil([&] { return Time::timeSinceLevelLoad - runStart >= 9.5f; }, 1000);
    EXPECT_TRUE(t.figure->activeSelf());
    EXPECT_TRUE(t.collected->spriteRenderer->isVisible()) << "pressed against the wall";
    EXPECT_TRUE(HeroHeld());
    EXPECT_EQ(gameInfo->currentBabyTeethCount, 0);

    FramesUntil([&] { return !t.figure->activeSelf(); }, 100);
    EXPECT_NEAR(Time::timeSinceLevelLoad - runStart, t.collected->maxRunTime, 0.05f);
    EXPECT_EQ(gameInfo->currentBabyTeethCount, 1);
    EXPECT_TRUE(HeroFree());
}

// One found tooth running off, at one display rate.
class ToothRunTrial : public PlayerScene {
public:
    explicit ToothRunTrial(float fps) : PlayerScene(1.0f / fps), fps_(fps) {
        Block({0, -0.5f}, {80, 1});
        Hero({-4, 0.5f});  // its camera keeps the run in sight
        GameObject* root = Instantiate(world, "prefabs/BabyTooth.json", 0, 0);
        figure_ = world.FindPath(root, "Figure");
        Frames(static_cast<int>(fps));  // settled on the floor
    }

    /// Starts the run as the last hop ends; how far the figure is from its start `seconds`
    /// later.
    float RunFor(float seconds) {
        auto* collected = figure_->GetComponent<BabyTeethCollected>();
        const float start = figure_->transform().position().x;
        collected->collectedCount = collected->jumpTotal;
        collected->FinishedCollected();
        Frames(static_cast<int>(std::lround(seconds * fps_)));
        return figure_->transform().position().x - start;
    }

private:
    float fps_;
    GameObject* figure_ = nullptr;
};

// The run's pushes gather until the next physics step: one per frame unscaled, a faster
// display would send the tooth off faster and hand the hero back sooner.
TEST(BabyToothRun, AsFastAtEveryFrameRate) {
    const float at60 = ToothRunTrial(60).RunFor(0.5f);
    ASSERT_GT(at60, 2) << "it has run off";
    for (float fps : {30.0f, 144.0f, 240.0f}) {
        SCOPED_TRACE(::testing::Message() << fps << " frames a second");
        // Pushes wait for the next physics step, which falls differently on each frame rate.
        EXPECT_NEAR(ToothRunTrial(fps).RunFor(0.5f), at60, 0.05f * at60);
    }
}

TEST_F(BabyTeethTest, TheToothSobsInThreesWhileSomethingIsInItsAreaAndStopsWhenFound) {
    Tooth t = MakeTooth({6, 0});
    auto* cry = t.cryArea->GetComponent<BabyTeethCryTrigger>();
    ParticleSystem* tears = cry->cryingEmitter;
    tears->lifetimeMin = tears->lifetimeMax = 100;  // every tear stays countable
    const int perSob = 2;
    Frames(5);
    EXPECT_EQ(tears->particleCount(), 0) << "nobody near yet";

    Place({3, 0.5f});  // in the area, short of the tooth
    Frame();
    const float start = Time::timeSinceLevelLoad;
    EXPECT_EQ(tears->particleCount(), perSob) << "the first sob at once";
    EXPECT_TRUE(cry->cryingAudioSource->isPlaying());
    EXPECT_TRUE(Approx(tears->transform().position().xy(), t.cryArea->transform().position().xy()));

    struct Sample {
        float at;  // seconds since the hero came in
        int sobs;
    };
    const Sample samples[] = {{0.5f, 1}, {1.5f, 2}, {2.5f, 3}, {5.5f, 3}, {6.5f, 4}, {7.5f, 5}};
    for (const Sample& s : samples) {
        FramesUntil([&] { return Time::timeSinceLevelLoad - start >= s.at; }, 1000);
        EXPECT_EQ(tears->particleCount(), s.sobs * perSob) << "at " << s.at << " s";
        EXPECT_GE(cry->cryingAudioSource->pitch, cry->cryingPitch - 0.2f - 1e-6f);
        EXPECT_LE(cry->cryingAudioSource->pitch, cry->cryingPitch + 0.2f + 1e-6f);
    }

    Place({-5, 0.5f});  // out again
    Seconds(4);
    EXPECT_EQ(tears->particleCount(), 5 * perSob) << "quiet once the area is empty";

    Place({3, 0.5f});
    Frames(2);
    EXPECT_EQ(tears->particleCount(), 6 * perSob) << "sobbing again at once";
    t.teeth->PickedUp();
    EXPECT_FALSE(t.cryArea->activeSelf());
    Seconds(7);
    EXPECT_EQ(tears->particleCount(), 6 * perSob) << "found teeth do not cry";
}

TEST_F(BabyTeethTest, AGroupPickupTakesTheRestOfItsGroupAndAddsWhatItHadLeft) {
    Tooth a = MakeTooth({3, 0}), b = MakeTooth({5, 0}), c = MakeTooth({7, 0});
    GameObject* g = Object("Group", {-3, 1, 0});
    g->tag = "BabyTeeth";
    g->layer = physics.LayerFromName("Pickup");
    auto* box = g->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    auto* group = g->AddComponent<BabyTeethCollectHack>();
    group->group = {a.teeth, b.teeth, c.teeth};
    world.Activate({g});

    // The hero reaches tooth a first, then the group pickup.
    teethPickup->OnTriggerEnter2D(a.trigger->GetComponent<Collider2D>());
    Seconds(0.6f);
    const int aHops = a.collected->collectedCount;
    EXPECT_EQ(aHops, 1);
    teethPickup->OnTriggerEnter2D(box);
    EXPECT_EQ(teethPickup->babyTeethCount, 3) << "the group's two untaken teeth, not five";
    EXPECT_FALSE(g->activeSelf());
    for (const Tooth* t : {&b, &c}) {
        EXPECT_TRUE(t->teeth->isActivated);
        EXPECT_FALSE(t->trigger->activeSelf());
        EXPECT_FALSE(t->cryArea->activeSelf());
    }
    EXPECT_EQ(a.collected->collectedCount, aHops) << "a taken tooth skips itself";

    // Tooth a is gone first: the hero is free again while b and c still run.
    FramesUntil([&] { return !a.figure->activeSelf(); });
    EXPECT_TRUE(HeroFree());
    EXPECT_EQ(gameInfo->currentBabyTeethCount, 3) << "the hero's count at that moment";
    EXPECT_TRUE(b.figure->activeSelf());
    EXPECT_TRUE(c.figure->activeSelf());
    FramesUntil([&] { return !b.figure->activeSelf() && !c.figure->activeSelf(); });
    EXPECT_EQ(b.collected->collectedCount, 3);
    EXPECT_EQ(c.collected->collectedCount, 3);
    EXPECT_EQ(gameInfo->currentBabyTeethCount, 3) << "equal to the three placed";
    EXPECT_TRUE(HeroFree());
}

TEST_F(BabyTeethTest, ABabyTeethTagWithoutToothOrGroupIsIgnored) {
    GameObject* o = Block({-3, 1}, {1, 1}, "Pickup");
    o->tag = "BabyTeeth";
    teethPickup->OnTriggerEnter2D(o->GetComponent<Collider2D>());
    EXPECT_EQ(teethPickup->babyTeethCount, 0);
    EXPECT_TRUE(HeroFree());
}

}  // namespace
}  // namespace nb::test
