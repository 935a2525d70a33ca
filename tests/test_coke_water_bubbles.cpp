// The bubble vent and its one bubble: growing on screen only, rising and popping, popping at
// a touch, and the vent switched off and on.
#include <algorithm>

#include "ColaSceneFixture.h"
#include "common/Random.h"
#include "common/Time.h"
#include "enemies/CokeWaterBubble.h"
#include "enemies/CokeWaterBubbleSpawner.h"
#include "enemies/IHurtEnemy.h"
#include "platform/Animator.h"
#include "platform/Particles.h"
#include "platform/Physics.h"

namespace nb::test {
namespace {

// Test clips: growing 0.3 s, popping 0.2 s (or 1.5 s, longer than any wait of the vent).
constexpr float kGrow = 0.3f;
constexpr float kPop = 0.2f;
// The bubble rests 1 above its vent.
constexpr Vec2 kRest{0, 1};

// The constructor registers two animator controllers, Vent builds a vent scene around one of them,
// and Watch steps that scene and reports what the bubble did. Frames last 0.02 s, so 50 of them
// make a second, and a tolerance of 0.021 in the tests is one frame plus rounding.
class BubbleTest : public ColaSceneFixture {
protected:
    BubbleTest() {
        for (const auto& [name, pop] : {std::pair{"BUBBLE", kPop}, std::pair{"SLOWPOP", 1.5f}}) {
            // Spawn leads out of Hidden alone, so a request made during Popping has to wait until
            // the pop clip ends and the state is Hidden again. Pop is accepted from Grow as well
            // as from Rise. The finish events sit at the very end of their clips.
            std::string text = R"({
              "parameters": {"Spawn": "trigger", "Pop": "trigger"},
              "default": "Hidden",
              "states": {
                "Hidden": {},
                "Grow": {"clip": {"frames": [["$RED", 0.3]], "active": [[true, 0.3]],
                                  "events": [[0.3, "FinishedSpawn"]]}},
                "Rise": {"clip": {"frames": [["$RED", 0.2]], "loop": true}},
                "Popping": {"clip": {"frames": [["$BLUE", POP]], "events": [[POP, "FinishedPop"]]}}},
              "transitions": [
                {"from": "Hidden", "to": "Grow", "conditions": [["Spawn"]]},
                {"from": "Grow", "to": "Popping", "conditions": [["Pop"]]},
                {"from": "Rise", "to": "Popping", "conditions": [["Pop"]]},
                {"from": "Grow", "to": "Rise", "exitTime": true},
                {"from": "Popping", "to": "Hidden", "exitTime": true}]})";
            // The search is case-sensitive, so it hits the two POP placeholders and leaves Pop,
            // Popping and FinishedPop alone. The loop ends because the number put in does not
            // contain the placeholder itself.
            for (size_t at; (at = text.find("POP")) != std::string::npos;)
                text.replace(at, 3, Num(pop));
            Asset(name, std::string(name) + ".controller.json", text);
        }
    }

    // The bubble's child position and its offset are both one above the vent, matching kRest, and
    // its renderer and collider start disabled. The splash particles have no speed and live 1000
    // s, so they pile up where they were emitted and the tests can count them over a whole run, up
    // to the limit of 256.
    CokeWaterBubbleSpawner* Vent(Vec2 at, float delayTime, const char* controller = "$BUBBLE") {
        GameObject* o = Build(R"({"name": "Vent", "position": [$X, $Y, 0],
          "components": [
            {"type": "SpriteRenderer", "sprite": "$RED"},
            {"type": "CokeWaterBubbleSpawner", "spriteRenderer": ".", "cokeWaterBubble": "Bubble",
             "cokeWaterEmitter": "Splash", "delayTime": $DELAY}],
          "children": [
            {"name": "Splash", "components": [{"type": "ParticleSystem", "maxParticles": 256,
              "lifetimeMin": 1000, "lifetimeMax": 1000, "speedMin": 0, "speedMax": 0}]},
            {"name": "Bubble", "layer": "Enemy", "position": [0, 1, 0], "components": [
              {"type": "SpriteRenderer", "sprite": "$RED", "enabled": false},
              {"type": "Animator", "controller": "$CONTROLLER"},
              {"type": "Rigidbody2D", "bodyType": 1},
              {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.4, "enabled": false},
              {"type": "AudioSource"},
              {"type": "CokeWaterBubble", "animator": ".", "bubbleCollider": ".",
               "offset": [0, 1, 0], "rb2d": ".", "spriteRenderer": ".",
               "cokeWaterbubbleAudioSource": ".", "cokeWaterSpawnAudioClip": "audio/pickup.wav",
               "cokeWaterPopAudioClip": "audio/coin.wav"}]}]})",
                              {{"X", Num(at.x)},
                               {"Y", Num(at.y)},
                               {"DELAY", Num(delayTime)},
                               {"CONTROLLER", controller}});
        return o->GetComponent<CokeWaterBubbleSpawner>();
    }

    /// One bubble's life as seen frame by frame.
    struct Cycle {
        // A value of -1 means the phase has not been seen, which is how a cycle cut off by the end
        // of the watch is recognised.
        double grow = -1, rise = -1, pop = -1, rest = -1;
        // Both positions are relative to the vent, so they compare directly with kRest wherever
        // the vent stands.
        Vec2 growAt, popAt;
        bool visibleWhileUp = true;  // shown from growing to the end of the pop
        // Compares the four times exactly and leaves out positions and visibility. That suits
        // seeded runs, which must repeat to the frame.
        bool operator==(const Cycle& o) const {
            return grow == o.grow && rise == o.rise && pop == o.pop && rest == o.rest;
        }
    };

    /// Runs `frames` frames and cuts the bubble's life into cycles (times relative to now).
    std::vector<Cycle> Watch(CokeWaterBubbleSpawner* vent, int frames) {
        // The phases are read from two signals: the animator state gives the start of growing and
        // the return to rest, while the collider switching on and off gives the start of the rise
        // and the pop. A phase is stamped in the frame where its signal is first seen to change.
        CokeWaterBubble* b = vent->cokeWaterBubble;
        const double t0 = Time::time;
        std::vector<Cycle> cycles;
        // Starting from the current state keeps a bubble that is already growing from being
        // counted as a new cycle.
        std::string lastState = b->animator->currentStateName();
        bool lastCollider = false;
        for (int f = 0; f < frames; ++f) {
            Frame();
            const double t = Time::time - t0;
            const std::string& s = b->animator->currentStateName();
            const bool collider = b->bubbleCollider->enabled();
            const Vec2 at = b->transform().position().xy() - vent->transform().position().xy();
            if (s == "Grow" && lastState != "Grow") {
                cycles.push_back({});
                cycles.back().grow = t;
                cycles.back().growAt = at;
            }
            // A bubble already under way when the watch starts has no cycle of its own, so its pop
            // and its return to rest go unrecorded until a new growth is seen.
            if (!cycles.empty()) {
                Cycle& c = cycles.back();
                if (collider && !lastCollider) c.rise = t;
                if (!collider && lastCollider) {
                    c.pop = t;
                    c.popAt = at;
                }
                // This must come before the visibility check below. In the frame the bubble
                // reaches Hidden its renderer may already be off, and the rest time set here keeps
                // that frame from counting as invisible while up.
                if (s == "Hidden" && lastState != "Hidden") c.rest = t;
                if (c.rest < 0 && !b->spriteRenderer->enabled()) c.visibleWhileUp = false;
            }
            lastState = s;
            lastCollider = collider;
        }
        return cycles;
    }

    ParticleSystem* Splash(CokeWaterBubbleSpawner* vent) { return vent->cokeWaterEmitter; }
};

TEST_F(BubbleTest, ABubbleGrowsRisesForAboutASecondPopsAndComesBackToRest) {
    AddCamera({0, 0});
    CokeWaterBubbleSpawner* vent = Vent({0, -3}, 0.5f);
    // 1000 frames are 20 s. With a first wait of at most 1.5 s and up to about 2.6 s from one
    // growth to the next (0.3 growing, 1.3 rising, 1.0 waiting), the sixth bubble starts by about
    // 14.5 s.
    const auto cycles = Watch(vent, 1000);
    ASSERT_GE(cycles.size(), 6u);
    // The vent clears its extra delay once used, so it holds back the first bubble and none after
    // it.
    EXPECT_EQ(vent->delayTime, 0);
    // The first waits the extra delay and a random moment of up to a second.
    EXPECT_GE(cycles[0].grow, 0.5);
    EXPECT_LE(cycles[0].grow, 1.5 + 0.05);
    double shortestRise = 10, longestRise = 0;
    // The last cycle is left out because the watch may end in the middle of it, and the gap check
    // needs a following one.
    for (size_t i = 0; i + 1 < cycles.size(); ++i) {
        SCOPED_TRACE(i);
        const Cycle& c = cycles[i];
        EXPECT_TRUE(Approx(c.growAt, kRest));
        EXPECT_TRUE(c.visibleWhileUp);
        EXPECT_NEAR(c.rise - c.grow, kGrow, 0.021);
        const double rise = c.pop - c.rise;
        shortestRise = std::min(shortestRise, rise);
        longestRise = std::max(longestRise, rise);
        EXPECT_GE(rise, 0.7 - 0.021);
        EXPECT_LE(rise, 1.3 + 0.021);
        // Three units a second, stopped where it popped.
        EXPECT_NEAR(c.popAt.y - kRest.y, 3 * rise, 0.13);
        EXPECT_NEAR(c.rest - c.pop, kPop + 0.02, 0.021);  // the trigger is taken a frame later
        // The vent starts the next one up to a second after the pop; it grows once the
        // bubble is back at rest.
        const double gap = cycles[i + 1].grow - c.pop;
        // The next growth has to wait for the pop clip to finish, so the gap cannot be shorter
        // than that clip even when the vent's random wait is.
        EXPECT_GE(gap, kPop);
        EXPECT_LE(gap, 1.0 + 0.05);
    }
    // The rise time has to vary between bubbles: a fixed length of 1 s would pass the range checks
    // above but fail these two.
    EXPECT_LT(shortestRise, 0.9);
    EXPECT_GT(longestRise, 1.1);
    // Two splash particles per finished pop, each where its bubble popped.
    int finished = 0;
    // A cycle still under way at the end has a rest time of -1 and adds nothing.
    for (const Cycle& c : cycles) finished += c.rest >= 0;
    EXPECT_EQ(Splash(vent)->particleCount(), 2 * finished);
}

TEST_F(BubbleTest, AtRestTheBubbleIsHiddenAndUntouchableAndTheSplashIsWhereItPopped) {
    AddCamera({0, 0});
    CokeWaterBubbleSpawner* vent = Vent({0, -3}, 0);
    CokeWaterBubble* b = vent->cokeWaterBubble;
    // Both waits are needed: the collider starts disabled, so waiting for it to be off would be
    // met before the bubble had risen at all.
    FramesUntil([&] { return b->bubbleCollider->enabled(); });
    FramesUntil([&] { return !b->bubbleCollider->enabled(); });
    const Vec2 popped = b->transform().position().xy();
    // The vent's flag is already cleared and the bubble already stopped in the frame of the pop,
    // while the pop clip is still to play.
    EXPECT_FALSE(vent->spawnedBubble);
    EXPECT_TRUE(Approx(b->rb2d->velocity(), Vec2{0, 0}));
    FramesUntil([&] { return b->animator->IsInState("Hidden"); });
    EXPECT_FALSE(b->spriteRenderer->enabled());
    EXPECT_FALSE(b->bubbleCollider->enabled());
    EXPECT_TRUE(Approx(b->transform().position().xy(), vent->transform().position().xy() + kRest));
    EXPECT_EQ(Splash(vent)->particleCount(), 2);
    // The emitter was moved to the pop position and stays there, although the bubble itself has
    // gone back to rest.
    EXPECT_TRUE(Approx(Splash(vent)->transform().position().xy(), popped));
}

TEST_F(BubbleTest, AskedToGrowWhileStillPoppingTheBubbleGrowsAfterThePopFromRestAndShown) {
    AddCamera({0, 0});
    // A pop clip longer than the vent's longest wait: every new bubble is asked for mid-pop.
    CokeWaterBubbleSpawner* vent = Vent({0, -3}, 0, "$SLOWPOP");
    const auto cycles = Watch(vent, 900);
    ASSERT_GE(cycles.size(), 3u);
    // Starts at the second cycle because each growth is compared with the previous bubble's return
    // to rest.
    for (size_t i = 1; i < cycles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(cycles[i].grow, cycles[i - 1].rest);
        EXPECT_TRUE(Approx(cycles[i].growAt, kRest));
        EXPECT_TRUE(cycles[i].visibleWhileUp);
    }
}

TEST_F(BubbleTest, TouchedDuringItsRiseItPopsAtOnceWhateverTouchesIt) {
    AddCamera({0, 0});
    struct Case {
        const char* what;
        const char* layer;
    } cases[] = {
        {"a cave ceiling", "Ground"}, {"a one-way ledge", "OneWay"}, {"an enemy", "Enemy"}};
    float x = -8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 4;
        // Its bottom 2 above the bubble's rest: met after about 0.5 s of rising.
        Block({x, -3 + kRest.y + 2.5f}, {2, 1}, c.layer);
        CokeWaterBubbleSpawner* vent = Vent({x, -3}, 0);
        const auto cycles = Watch(vent, 300);
        ASSERT_GE(cycles.size(), 2u);
        for (size_t i = 0; i + 1 < cycles.size(); ++i) {
            // The bubble's radius is 0.4, so its top meets the block after 1.6 units, or about
            // 0.53 s at 3 units a second. That is below the shortest untouched rise of 0.7 s, so a
            // pop this early must come from the touch.
            EXPECT_LT(cycles[i].pop - cycles[i].rise, 0.6);
            // Relative to the vent the expected height is 1 + 2 - 0.4 = 2.6. The bubble moves 0.06
            // a frame, so the tolerance of 0.1 allows for a touch noticed a frame late.
            EXPECT_NEAR(cycles[i].popAt.y, kRest.y + 2 - 0.4f, 0.1);
            EXPECT_LE(cycles[i + 1].grow - cycles[i].pop, 1.0 + 0.05);
        }
        // Stops this case's vent before the next one is built in its own column 4 units further
        // along.
        vent->gameObject()->SetActive(false);
    }
}

TEST_F(BubbleTest, OffScreenTheVentGrowsNoNewBubbleButOneAlreadyRisingGoesOn) {
    GameObject* camera = AddCamera({0, 0});
    CokeWaterBubbleSpawner* vent = Vent({0, -3}, 0);
    CokeWaterBubble* b = vent->cokeWaterBubble;
    // The camera has to stay on the vent until the rise has begun, since an unseen vent would not
    // start a bubble.
    FramesUntil([&] { return b->bubbleCollider->enabled(); });
    camera->transform().SetPosition({100, 0, -10});
    const float y0 = b->transform().position().y;
    Frames(10);
    EXPECT_FALSE(vent->spriteRenderer->isVisible());
    // Ten frames at 3 units a second are 0.6 units, a little more than the 0.5 asked for.
    EXPECT_GT(b->transform().position().y, y0 + 0.5f);
    const auto away = Watch(vent, 250);  // 5 s away
    // Watch records new growths alone, so the bubble that was already rising does not appear here,
    // though it does finish and reach Hidden.
    EXPECT_TRUE(away.empty());
    EXPECT_TRUE(b->animator->IsInState("Hidden"));

    camera->transform().SetPosition({0, 0, -10});
    // 70 frames are 1.4 s, longer than the vent's longest wait of 1 s, so a bubble must have
    // started by then.
    const auto back = Watch(vent, 70);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_LE(back[0].grow, 1.0 + 0.05);
}

TEST_F(BubbleTest, SwitchedOffTheVentPutsItsBubbleBackAtRestAndOnAgainItGoesOn) {
    AddCamera({0, 0});
    CokeWaterBubbleSpawner* vent = Vent({0, -3}, 0.5f);
    CokeWaterBubble* b = vent->cokeWaterBubble;
    FramesUntil([&] { return b->bubbleCollider->enabled(); });
    // Ten frames are 0.2 s, well inside the shortest rise of 0.7 s, so the vent is switched off
    // while its bubble is in the air and away from rest.
    Frames(10);
    vent->gameObject()->SetActive(false);
    // No frame runs between the switch-off and these checks, so the reset has to happen within
    // SetActive itself and not in a later update.
    EXPECT_FALSE(vent->spawnedBubble);
    EXPECT_FALSE(b->bubbleCollider->enabled());
    EXPECT_FALSE(b->spriteRenderer->enabled());
    EXPECT_TRUE(Approx(b->transform().position().xy(), vent->transform().position().xy() + kRest));

    Frames(20);
    vent->gameObject()->SetActive(true);
    const auto cycles = Watch(vent, 100);
    ASSERT_GE(cycles.size(), 1u);
    EXPECT_LE(cycles[0].grow, 1.0 + 0.05);  // the extra delay was used up
    EXPECT_TRUE(Approx(cycles[0].growAt, kRest));
}

TEST_F(BubbleTest, AVentSwitchedOffBeforeItsFirstBubbleLeavesTheBubbleAtRest) {
    AddCamera({0, 0});
    CokeWaterBubbleSpawner* vent = Vent({0, -3}, 5);
    // 0.2 s is far short of the 5 s delay, so no bubble has been started and switching off must
    // neither move the bubble nor make a splash.
    Frames(10);
    vent->gameObject()->SetActive(false);
    CokeWaterBubble* b = vent->cokeWaterBubble;
    EXPECT_FALSE(b->spriteRenderer->enabled());
    EXPECT_TRUE(Approx(b->transform().position().xy(), vent->transform().position().xy() + kRest));
    EXPECT_EQ(Splash(vent)->particleCount(), 0);
}

TEST_F(BubbleTest, TheSameSeedRepeatsTheBubblesExactly) {
    AddCamera({0, 0});
    auto run = [&](uint64_t seed, float x) {
        // Seeding comes before the vent is built, so that random numbers drawn from its creation
        // onwards belong to the seeded sequence.
        Random::Seed(seed);
        CokeWaterBubbleSpawner* vent = Vent({x, -3}, 0.2f);
        auto cycles = Watch(vent, 600);
        // Random is shared, so a vent left running would draw from the next run's sequence and
        // change its times.
        vent->gameObject()->SetActive(false);
        return cycles;
    };
    const auto first = run(11, -5);
    ASSERT_GE(first.size(), 4u);
    // The vents stand at different places, which does not matter because the comparison covers
    // times alone, measured from the start of each watch.
    EXPECT_EQ(run(11, 0), first);
    EXPECT_NE(run(12, 5), first);
}

TEST_F(BubbleTest, ThePrefabsBubblesEachGrowFromRestShownRiseAndPop) {
    AddCamera({0, 0});
    GameObject* o =
        Build(R"({"prefab": "prefabs/CokeWaterBubbleSpawner.json", "position": [0, -3, 0]})");
    auto* vent = o->GetComponent<CokeWaterBubbleSpawner>();
    // The rest position comes from the prefab's own offset instead of kRest, which describes the
    // vent built by this fixture.
    const Vec2 rest = vent->cokeWaterBubble->offset.xy();
    // Its pop is shorter than the vent's longest wait, so some bubbles are asked for mid-pop.
    const auto cycles = Watch(vent, 3000);
    ASSERT_GE(cycles.size(), 20u);
    for (size_t i = 0; i + 1 < cycles.size(); ++i) {
        SCOPED_TRACE(i);
        const Cycle& c = cycles[i];
        EXPECT_TRUE(Approx(c.growAt, rest));
        EXPECT_TRUE(c.visibleWhileUp);
        EXPECT_GE(c.pop - c.rise, 0.7 - 0.021);
        EXPECT_LE(c.pop - c.rise, 1.3 + 0.021);
        EXPECT_GE(cycles[i + 1].grow, c.rest);
    }
}

// One way of meeting the bubble together with its expected outcome. An attacking hero keeps 5
// health and gets a hit cloud of 2 puffs; a standing one drops to 4 and gets none.
struct HeroCase {
    const char* name;
    bool attacking;
    int health;  // after the touch
    int cloud;   // puffs of the hit cloud
};
// Test output names the case, not its bytes.
void PrintTo(const HeroCase& c, std::ostream* os) { *os << c.name; }

class BubbleOnHeroTest : public BubbleTest, public ::testing::WithParamInterface<HeroCase> {};

TEST_P(BubbleOnHeroTest, TheHerosTouchPopsTheBubbleAndOnlyAHeroNotAttackingIsHurt) {
    const HeroCase& c = GetParam();
    HeroOnFloor();
    // Held in the air just above the bubble's rest, so the rising bubble meets the hit box.
    controller->SetEnabled(false);
    // With neither gravity nor the controller acting on it, the body stays at the height set next.
    body->SetGravityScale(0);
    body->SetPosition({0, 2.2f});
    // The action is set by hand because the controller, now disabled, is not there to drive it.
    state->playerAction = c.attacking ? PlayerAction::Attack : PlayerAction::Idle;
    GameObject* o =
        Build(R"({"prefab": "prefabs/CokeWaterBubbleSpawner.json", "position": [0, 0, 0]})");
    auto* vent = o->GetComponent<CokeWaterBubbleSpawner>();
    CokeWaterBubble* b = vent->cokeWaterBubble;
    // The attack reaches the bubble, which takes no harm from it.
    EXPECT_EQ(b->gameObject()->GetComponentInParent<IHurtEnemy>(), b);
    FramesUntil([&] { return b->bubbleCollider->enabled(); });
    // The count returned is the length of the rise in frames. Fewer than 20 means under 0.4 s,
    // while an untouched bubble rises for at least 0.7 s, or 35 frames.
    const int frames = FramesUntil([&] { return !b->bubbleCollider->enabled(); }, 100);
    EXPECT_LT(frames, 20);  // well before its rise would end by itself
    EXPECT_EQ(health->health, c.health);
    EXPECT_EQ(cloud->particleCount(), c.cloud);
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Touches, BubbleOnHeroTest,
                         ::testing::Values(HeroCase{"attacking", true, 5, 2},
                                           HeroCase{"standing", false, 4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nb::test
