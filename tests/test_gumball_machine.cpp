// The gumball machine and its pool of gumballs: the shared cooldown, firing only on screen,
// the pool moving between the ready and the flying group, bursts, the off-screen timer, the
// flicker, and staying beaten.
#include <algorithm>
#include <string>
#include <vector>

#include "EnemySceneFixture.h"
#include "HeroEnemyFixture.h"
#include "enemies/GumballMachine.h"
#include "enemies/GumballMachineProjectile.h"
#include "platform/Render.h"
#include "player/PlayerHealth.h"

namespace nb::test {
namespace {

// Drives a machine and its pooled gumballs frame by frame through a headless scene and checks
// where each ball sits, whether it is active, and what was seen, heard or counted. A ball rests
// inactive under the machine's child 0, moves to child 1 when launched, and goes back to child 0
// when it bursts or times out. Launches are therefore detected by counting the children of the
// flying group. The cooldown is static state shared between machines, and visibility depends on
// the camera, so tests move the camera to switch firing and timers. The last tests repeat the
// behaviour with real prefabs, a real hero and a loaded level.
constexpr int kSugarHills = 5;

// Relies on the ready group being child 0. It stands outside the fixture so that the hero test,
// which has a different fixture, can use it too.
Transform& Ready(GumballMachine* g) { return *g->transform().GetChild(0); }

// That is 3.9 units per second, or 0.078 units in a frame of 0.02 s. Ten frames give 0.78 units.
constexpr float kGumballSpeed = 195 * 0.02f;  // units per second for a direction of length 1

// Builds machines by hand from generated sprites and a small controller, so that timings and
// positions are known exactly. The prefab tests derive from it as well, but load their machine
// from a file.
class GumballMachineTest : public EnemySceneFixture {
protected:
    // The camera comes first because both firing and the gumballs' off-screen timer depend on what
    // it shows.
    GumballMachineTest() {
        camera = Object("Camera", {0, 0, -10});
        camera->AddComponent<Camera>();
        world.Activate({camera});
        machineSprite = assets.Solid("machine.png", 32, 32, 0xFFFF00FFu);
        // Cells are numbered 0 to 3 in the upper row and 4 to 7 in the lower one. The colour is
        // that number times 30, at most 210, so it stays inside the lowest byte and no two cells
        // look alike.
        const std::string balls = assets.Png("balls.png", 32, 16, [](int x, int y) {
            return 0xFF000000u | (x / 8 + y / 8 * 4) * 30;
        });
        assets.Write("balls.png.json", R"({"cell": [8, 8]})");
        // The order of this vector matters: the flicker test works out row and column from a
        // sprite's index in it.
        for (int i = 0; i < 8; ++i)
            ballSprites.push_back(Sprite::Load(balls + "#" + std::to_string(i)));
        // Shaped like the machine's own controller: the shot clip launches, then rests.
        machineController = assets.Write("machine.controller.json", R"({
          "parameters": {"Fire": "bool"}, "default": "idle",
          "states": {
            "idle": {"clip": {"frames": [[")" + machineSprite + R"(", 0.5]], "loop": true}},
            "fire": {"clip": {"frames": [[")" + machineSprite + R"(", 0.4]],
                              "events": [[0.1, "Fire"], [0.3, "Rest"]]}}},
          "transitions": [{"from": "idle", "to": "fire", "conditions": [["Fire", true]]},
                          {"from": "fire", "to": "idle", "conditions": [["Fire", false]]}]})");
        GameObject* b = Object("GumballBurst", {0, 0, 0});
        gumballBurst = b->AddComponent<ParticleSystem>();
        gumballBurst->maxParticles = 32;
        // Five seconds outlast the waits between a burst and its check, so a particle count taken
        // a second later still shows the whole burst.
        gumballBurst->lifetimeMin = gumballBurst->lifetimeMax = 5;
        gumballSounds = Object("GumballSounds", {0, 0, 0})->AddComponent<AudioSource>();
        world.Activate({b, gumballSounds->gameObject()});
    }

    /// A machine as its prefab builds it: sprite, animation and solid box on the machine,
    /// the ready group (the muzzle) as child 0 holding `pool` inactive gumballs, the flying
    /// group as child 1.
    GumballMachine* Machine(Vec2 at, Vec2 direction, int pool, Transform* parent = nullptr) {
        GameObject* o = Object("GumballMachine", Vec3(at), parent);
        o->layer = physics.LayerFromName("Enemy");
        o->AddComponent<BoxCollider2D>()->size = {1.5f, 1.5f};
        o->AddComponent<SpriteRenderer>()->sprite = Sprite::Load(machineSprite);
        o->AddComponent<Animator>()->controller = AnimatorController::Load(machineController);
        auto* g = o->AddComponent<GumballMachine>();
        // The muzzle lies on the side the machine fires towards, so a ball shot right starts at x
        // + 0.7 and one shot left at x - 0.7, both 0.4 above the machine's centre.
        GameObject* ready =
            Object("Ready", {direction.x > 0 ? 0.7f : -0.7f, 0.4f, 0}, &o->transform());
        // Must be created after Ready: the order of creation makes it child 1, which is where
        // Flying() looks.
        Object("Flying", {0, 0, 0}, &o->transform());
        for (int i = 0; i < pool; ++i) Gumball(&ready->transform());
        // A different particle system from the gumballs' one, so the machine's 30 death particles
        // and a gumball's 5 are counted apart.
        g->gumballParticleEmitter = burst;
        g->gumballFireSound = clip;
        g->gumballDeathSound = clip;
        g->gumBallDeathVolume = 0.9f;
        g->gumballAudioSource = deathSource;
        g->congratulationsEnemyHit = counter;
        g->direction = direction;
        // Activation comes last, when the fields and the pool are in place. With a parent given,
        // activating is left to the caller.
        if (!parent) world.Activate({o});
        return g;
    }

    /// A gumball: an Enemy-layer trigger that the hero's hit box meets, and a Hazard-layer
    /// one beside it that meets the hero's body (tagged "Player").
    void Gumball(Transform* ready) {
        GameObject* o = Object("Gumball", {0, 0, 0}, ready);
        o->layer = physics.LayerFromName("Enemy");
        o->AddComponent<Rigidbody2D>()->gravityScale = 0;
        auto* c = o->AddComponent<CircleCollider2D>();
        c->radius = 0.2f;
        c->isTrigger = true;
        o->AddComponent<SpriteRenderer>()->sprite = ballSprites[0];
        auto* p = o->AddComponent<GumballMachineProjectile>();
        p->sprites = ballSprites;
        p->platformLayer = Mask({"Ground", "OneWay"});
        // The balls share one particle system, so its position tells where the latest burst
        // happened.
        p->gumBallprojectileEmitter = gumballBurst;
        p->gumballParticleHitSound = clip;
        p->gumBallParticleHitVolume = 0.6f;
        p->gumballParticleAudioSource = gumballSounds;
        GameObject* touch = Object("Touch", {0, 0, 0}, &o->transform());
        touch->layer = physics.LayerFromName("Hazard");
        auto* t = touch->AddComponent<CircleCollider2D>();
        t->radius = 0.2f;
        t->isTrigger = true;
        // A pooled ball starts switched off; the launch is what activates it.
        o->SetActive(false);
    }

    static Transform& Flying(GumballMachine* g) { return *g->transform().GetChild(1); }
    // Needs a ball in the flying group, so call it after UntilLaunch has succeeded.
    static GumballMachineProjectile* InFlight(GumballMachine* g, int i = 0) {
        return Flying(g).GetChild(i)->gameObject()->GetComponent<GumballMachineProjectile>();
    }
    // Returns the number of frames waited; a result equal to the limit means that no launch was
    // seen. The count is taken at the call, so balls already in flight are not mistaken for a new
    // shot.
    int UntilLaunch(GumballMachine* g, int limit = 120) {
        const int before = Flying(g).childCount();
        return FramesUntil([&] { return Flying(g).childCount() > before; }, limit);
    }

    GameObject* camera = nullptr;
    std::string machineSprite, machineController;
    std::vector<Sprite*> ballSprites;
    ParticleSystem* gumballBurst = nullptr;
    AudioSource* gumballSounds = nullptr;
};

TEST_F(GumballMachineTest, MachinesOnScreenTogetherTakeTurnsAtMostOneShotASecond) {
    // They face away from each other, so neither machine's gumballs cross the other's path.
    GumballMachine* machines[] = {Machine({-6, -3}, {-1, 0}, 3), Machine({6, -3}, {1, 0}, 3)};
    struct Launch {
        float time;
        int machine;
    };
    std::vector<Launch> launches;
    int flying[2] = {0, 0};
    // 500 frames of 0.02 s are 10 s. At one shot a second that leaves room for a few more than the
    // 7 launches required below.
    for (int frame = 0; frame < 500; ++frame) {
        Frame();
        for (int m = 0; m < 2; ++m) {
            const int now = Flying(machines[m]).childCount();
            // A rise in the count is a launch. A fall is a ball going home and just lowers the
            // baseline for the next comparison.
            if (now > flying[m]) launches.push_back({Time::timeSinceLevelLoad, m});
            flying[m] = now;
        }
    }
    ASSERT_GE(launches.size(), 7u);
    for (size_t i = 1; i < launches.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "launch " << i);
        // The small allowance covers float rounding when two times are subtracted.
        EXPECT_GE(launches[i].time - launches[i - 1].time, 1.0f - 1e-4f);
        EXPECT_NE(launches[i].machine, launches[i - 1].machine) << "the machines take turns";
    }
}

// Follows one ball through the whole cycle: out of the pool, along its flight, into a wall and
// back to the pool.
TEST_F(GumballMachineTest, ALaunchMovesTheFirstReadyGumballToTheFlyingGroupAndABurstBringsItBack) {
    Block({4.5f, 0}, {1, 6});  // a wall 3.3 units ahead of the muzzle
    GumballMachine* g = Machine({0, 0}, {1, 0}, 2);
    GameObject* first = Ready(g).GetChild(0)->gameObject();
    ASSERT_LT(UntilLaunch(g), 120);
    EXPECT_EQ(g->inactiveBullets, Ready(g).gameObject());
    EXPECT_EQ(Ready(g).childCount(), 1);
    ASSERT_EQ(Flying(g).childCount(), 1);
    EXPECT_EQ(Flying(g).GetChild(0)->gameObject(), first);
    EXPECT_TRUE(first->activeSelf());
    // The launch is noticed at the end of a frame, when the ball may already have moved one step
    // of 0.078 units; the tolerance of 0.1 allows for that.
    EXPECT_NEAR(first->transform().position().x, 0.7f, 0.1f) << "from the muzzle";
    EXPECT_NEAR(first->transform().position().y, 0.4f, 1e-4);

    const float x = first->transform().position().x;
    Frames(10);
    EXPECT_NEAR(first->transform().position().x - x, kGumballSpeed * 0.2f, 1e-3);

    auto* gumball = first->GetComponent<GumballMachineProjectile>();
    ASSERT_LT(FramesUntil([&] { return !first->activeSelf(); }, 120), 120);
    // Set when the ball met something at a known point, so the burst appears there. An attack
    // leaves it false and the burst appears at the ball itself.
    EXPECT_TRUE(gumball->useHitPoint);
    EXPECT_EQ(first->transform().parent(), &Ready(g)) << "back at the end of the ready group";
    // The other ball has moved up to index 0, so index 1 is the end of the group. Launches take
    // from the front and returns go to the back, which makes the pool rotate.
    EXPECT_EQ(Ready(g).GetChild(1)->gameObject(), first);
    EXPECT_EQ(Flying(g).childCount(), 0);
    EXPECT_EQ(gumball->rb2d->velocity(), Vec2{});
    // Seen bursting: five particles where it met the wall, and the sound.
    EXPECT_EQ(gumballBurst->particleCount(), 5);
    EXPECT_NEAR(gumballBurst->transform().position().x, gumball->hitPoint.x, 1e-5);
    // The wall's face is at 4.5 - 0.5 = 4.0 and the ball's radius is 0.2, so its centre is near
    // 3.8 at contact. The range of 3.5 to 4.0 leaves room for the length of a step.
    EXPECT_LT(gumball->hitPoint.x, 4.0f);
    EXPECT_GT(gumball->hitPoint.x, 3.5f);
    EXPECT_TRUE(gumballSounds->isPlaying());
}

struct OffScreenCase {
    const char* name;
    int framesAway;  // the camera looks elsewhere this long
    bool backInPool;
};
// Test output names the case, not its bytes.
void PrintTo(const OffScreenCase& c, std::ostream* os) { *os << c.name; }

class GumballOffScreenTest : public GumballMachineTest,
                             public ::testing::WithParamInterface<OffScreenCase> {};

TEST_P(GumballOffScreenTest, AGumballOffScreenForOverASecondGoesQuietlyBackToItsPool) {
    const OffScreenCase& c = GetParam();
    GumballMachine* g = Machine({-3, 0}, {1, 0}, 2);
    ASSERT_LT(UntilLaunch(g), 120);
    GumballMachineProjectile* gumball = InFlight(g);
    Frames(2);

    camera->transform().SetPosition({200, 0, -10});
    Frames(c.framesAway);
    // Checked before the camera comes back, since the machine may fire again once it is seen.
    // After 1.2 s the cooldown is over and a second ball is ready, so a count of 0 also shows that
    // being off screen held back the shot.
    EXPECT_EQ(Flying(g).childCount(), c.backInPool ? 0 : 1) << "no shot while off screen";
    camera->transform().SetPosition({0, 0, -10});
    Frames(2);

    EXPECT_EQ(gumball->gameObject()->activeSelf(), !c.backInPool);
    if (c.backInPool) {
        EXPECT_EQ(gumball->transform().parent(), &Ready(g));
        EXPECT_EQ(gumball->rb2d->velocity(), Vec2{});
        EXPECT_EQ(gumballBurst->particleCount(), 0) << "no burst is shown";
        EXPECT_FALSE(gumballSounds->isPlaying()) << "and none is heard";
    } else {
        // Being seen again must cancel the countdown; otherwise the ball would vanish in full view
        // later on.
        EXPECT_FALSE(gumball->isCountingVisible);
        EXPECT_GT(gumball->rb2d->velocity().x, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GumballOffScreenTest,
                         ::testing::Values(OffScreenCase{"BackWithinASecond", 40, false},
                                           OffScreenCase{"AwayForOverASecond", 60, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The flying group is a child of the machine, so switching the machine off also interrupts a ball
// whose timer is running.
TEST_F(GumballMachineTest, AGumballSwitchedOffWithItsMachineOffScreenStillTimesOut) {
    GumballMachine* g = Machine({-3, 0}, {1, 0}, 2);
    ASSERT_LT(UntilLaunch(g), 120);
    GumballMachineProjectile* gumball = InFlight(g);
    camera->transform().SetPosition({200, 0, -10});
    // 0.5 s, long enough for the countdown to have begun but not to have finished.
    Frames(25);
    ASSERT_TRUE(gumball->isCountingVisible);
    // Its level section goes off and on again while nobody looks.
    g->gameObject()->SetActive(false);
    Frames(5);
    g->gameObject()->SetActive(true);
    // 1.2 s is longer than a full countdown, so the result is the same whether the timer resumes
    // or starts afresh.
    Frames(60);
    EXPECT_FALSE(gumball->gameObject()->activeSelf());
    EXPECT_EQ(gumball->transform().parent(), &Ready(g));
}

TEST_F(GumballMachineTest, AnOffScreenMachineStopsFiringButItsGumballsFlyOn) {
    // Half of the machine shows at the left edge of the view.
    GumballMachine* g = Machine({-10.5f, 0}, {1, 0}, 3);
    ASSERT_LT(UntilLaunch(g), 120);
    GumballMachineProjectile* gumball = InFlight(g);
    // Shifts the view 1.5 units to the right, which puts the machine outside while its ball flies
    // into the picture.
    camera->transform().SetPosition({1.5f, 0, -10});
    const float x = gumball->transform().position().x;
    // In 3 s the ball covers 11.7 units, from about -9.8 to about 1.9. It stays in view for nearly
    // all of that, so its own off-screen timer does not end the flight.
    Frames(150);
    EXPECT_EQ(Flying(g).childCount(), 1) << "no further shot";
    EXPECT_TRUE(gumball->gameObject()->activeSelf());
    EXPECT_NEAR(gumball->transform().position().x - x, kGumballSpeed * 3, 0.05f);
}

TEST_F(GumballMachineTest, AMachineWithAnEmptyReadyGroupWaitsForAGumballToComeBack) {
    Block({7, 0}, {1, 6});
    GumballMachine* g = Machine({0, 0}, {1, 0}, 1);
    ASSERT_LT(UntilLaunch(g), 120);
    GameObject* only = InFlight(g)->gameObject();
    bool firedMeanwhile = false;
    ASSERT_LT(FramesUntil(
                  [&] {
                      firedMeanwhile |= Flying(g).childCount() > 1;
                      return !only->activeSelf();
                  },
                  200),
              200);
    EXPECT_FALSE(firedMeanwhile);
    EXPECT_GT(Time::timeSinceLevelLoad, 1.5f) << "longer than the cooldown";
    // 15 frames are 0.3 s. The cooldown has already run out, so what remains is mainly the 0.1 s
    // from the start of the shot clip to its Fire event.
    EXPECT_LT(UntilLaunch(g, 15), 15) << "fires again as soon as it is back";
}

// Both cases put the body on the same layer and change the tag alone, so a difference in the
// outcome comes from the tag.
struct TouchCase {
    const char* name;
    const char* tag;
    bool bursts;
};
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

class GumballTouchTest : public GumballMachineTest,
                         public ::testing::WithParamInterface<TouchCase> {};

TEST_P(GumballTouchTest, OnlyTheHerosBodyBurstsAGumballByTouch) {
    const TouchCase& c = GetParam();
    GameObject* body = Block({3, 0.5f}, {0.75f, 1}, "Player");
    body->tag = c.tag;
    GumballMachine* g = Machine({-2, 0}, {1, 0}, 2);
    ASSERT_LT(UntilLaunch(g), 120);
    GumballMachineProjectile* gumball = InFlight(g);
    // In 1.2 s the ball travels 4.68 units, from -1.3 to about 3.4. That is past the body's near
    // face at 2.625, so an unburst ball has really touched it.
    Frames(60);
    EXPECT_EQ(gumball->isDead, c.bursts);
    EXPECT_EQ(gumball->gameObject()->activeSelf(), !c.bursts);
    EXPECT_EQ(gumballBurst->particleCount(), c.bursts ? 5 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, GumballTouchTest,
                         ::testing::Values(TouchCase{"TaggedPlayer", "Player", true},
                                           TouchCase{"Untagged", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GumballMachineTest, TheAttackBurstsAGumballWithoutCountingAKill) {
    GumballMachine* g = Machine({-2, 0}, {1, 0}, 2);
    ASSERT_LT(UntilLaunch(g), 120);
    GumballMachineProjectile* gumball = InFlight(g);
    // Calls the ball's own hit handler, not the machine's, which is why the machine must still be
    // active at the end.
    gumball->HurtEnemy();
    Frame();
    EXPECT_FALSE(gumball->gameObject()->activeSelf());
    EXPECT_FALSE(gumball->useHitPoint);
    EXPECT_EQ(gumballBurst->particleCount(), 5);
    // Comparing after the return works because the ball keeps its world position when it is put
    // back under the ready group.
    EXPECT_NEAR(gumballBurst->transform().position().x, gumball->transform().position().x, 1e-5);
    EXPECT_EQ(counter->totalEnemiesHit, 0);
    EXPECT_TRUE(g->gameObject()->activeSelf());
}

TEST_F(GumballMachineTest, SwitchedOffDuringAShotItCanFireAgainWhenSwitchedOn) {
    GumballMachine* g = Machine({0, 0}, {1, 0}, 3);
    // canFire drops when the shot begins, 0.1 s before the clip's Fire event launches the ball.
    // The test needs to stop the machine inside that gap, and the check on the flying group
    // confirms it did.
    ASSERT_LT(FramesUntil([g] { return !g->canFire; }, 120), 120);
    ASSERT_EQ(Flying(g).childCount(), 0) << "before the launch";
    g->gameObject()->SetActive(false);
    EXPECT_TRUE(g->hasBeenDisabled);
    Frames(10);
    g->gameObject()->SetActive(true);
    // Checked without running a frame: switching on must itself restore canFire. The clip event
    // that normally ends the shot was cut off, so nothing else would do it.
    EXPECT_TRUE(g->canFire);
    EXPECT_FALSE(g->hasBeenDisabled);
    // The interrupted shot is dropped; the firing loop goes on.
    ASSERT_LT(UntilLaunch(g), 120);
    // The second launch shows that the loop repeats, and that the first was not just a leftover of
    // the interrupted shot.
    ASSERT_LT(UntilLaunch(g), 120);
}

TEST_F(GumballMachineTest, SwitchedOffDuringAShotItDoesNotFireOffScreenWhenSwitchedOn) {
    GumballMachine* g = Machine({0, 0}, {1, 0}, 3);
    ASSERT_LT(FramesUntil([g] { return !g->canFire; }, 120), 120);
    ASSERT_EQ(Flying(g).childCount(), 0) << "before the launch";
    // Its level section goes off mid-shot and comes back while the camera looks elsewhere.
    g->gameObject()->SetActive(false);
    camera->transform().SetPosition({200, 0, -10});
    Frames(10);
    g->gameObject()->SetActive(true);
    bool launched = false;
    // 120 frames are 2.4 s, well past the cooldown, so a shot still pending would have shown
    // itself.
    for (int i = 0; i < 120 && !launched; ++i) {
        Frame();
        launched = Flying(g).childCount() > 0;
    }
    EXPECT_FALSE(launched) << "the interrupted shot went off behind the camera";
    // The animator must have left the shot clip too, or its Fire event could still launch a ball
    // later.
    EXPECT_TRUE(g->gumballAnimator->IsInState("idle"));
}

TEST_F(GumballMachineTest, BeatenItCountsOnceAndItsGumballsFlyOnThenReturnToTheReadyGroup) {
    Block({8, 0}, {1, 6});
    GumballMachine* g = Machine({0, 0}, {1, 0}, 3);
    ASSERT_LT(UntilLaunch(g), 120);
    GumballMachineProjectile* gumball = InFlight(g);
    // Taken before the machine is beaten: the group is detached then, and Flying() could no longer
    // find it as child 1.
    Transform* flying = &Flying(g);

    g->HurtEnemy();
    EXPECT_TRUE(g->beenKilled);
    EXPECT_FALSE(g->gameObject()->activeSelf());
    EXPECT_EQ(counter->totalEnemiesHit, 1);
    EXPECT_EQ(burst->particleCount(), 30);
    EXPECT_FLOAT_EQ(burst->transform().position().x, 0);
    EXPECT_TRUE(deathSource->isPlaying());
    // Still parented, the group would be switched off together with the machine and its balls
    // would stop in mid-air.
    EXPECT_EQ(flying->parent(), nullptr) << "the flying group lives on at the top level";

    const float x = gumball->transform().position().x;
    Frames(10);
    EXPECT_GT(gumball->transform().position().x, x) << "still flying";
    ASSERT_LT(FramesUntil([&] { return !gumball->gameObject()->activeSelf(); }, 200), 200);
    // The ready group stays with the inactive machine, and balls still find their way back to it.
    EXPECT_EQ(gumball->transform().parent(), &Ready(g));

    // Stands for a level section being switched on again. The machine must switch itself off at
    // once, and the count below must not rise a second time.
    g->gameObject()->SetActive(true);
    EXPECT_FALSE(g->gameObject()->activeSelf()) << "a beaten machine stays off";
    EXPECT_EQ(counter->totalEnemiesHit, 1);
}

TEST_F(GumballMachineTest, TheFlickerShowsTheNextRowAfterEachTwentiethOfASecond) {
    GumballMachine* g = Machine({-6, 0}, {1, 0}, 2);
    ASSERT_LT(UntilLaunch(g), 120);
    SpriteRenderer* renderer = InFlight(g)->spriteRenderer;
    // Gives 8, one past the last valid index, for a sprite that is not in the list; the assertion
    // in the loop catches that.
    auto indexOf = [&](const Sprite* s) {
        return static_cast<int>(std::find(ballSprites.begin(), ballSprites.end(), s) -
                                ballSprites.begin());
    };
    // With four cells to a row, index 6 is row 1, column 2. Rows are expected to alternate
    // steadily, while columns are only required to vary.
    int row = indexOf(renderer->sprite) / 4, rowChanges = 0;
    bool columnsVary = false;
    const int firstColumn = indexOf(renderer->sprite) % 4;
    for (int i = 0; i < 50; ++i) {  // one second
        Frame();
        const int shown = indexOf(renderer->sprite);
        ASSERT_LT(shown, 8);
        if (shown / 4 != row) ++rowChanges;
        row = shown / 4;
        columnsVary |= shown % 4 != firstColumn;
    }
    // At 0.02 s frames the first frame at or past each 0.05 s wait is every third one.
    EXPECT_GE(rowChanges, 16);
    // 50 frames divided by 3 is 16.7, so 16 or 17 changes fit, depending on where in a wait the
    // second begins.
    EXPECT_LE(rowChanges, 17);
    EXPECT_TRUE(columnsVary);
}

// The two prefabs mirror each other: muzzle side, flight direction and sprite flip have to change
// together.
struct PrefabCase {
    const char* prefab;
    float muzzleX;  // relative to the machine
    float heading;  // sign of the flight
    bool flipped;
};
void PrintTo(const PrefabCase& c, std::ostream* os) { *os << c.prefab; }

class GumballPrefabTest : public GumballMachineTest,
                          public ::testing::WithParamInterface<PrefabCase> {};

TEST_P(GumballPrefabTest, ThePrefabLaunchesFromItsMouthOnTheAnimationsBeat) {
    const PrefabCase& c = GetParam();
    GameObject* root = Instantiate(world, c.prefab, 0, -2);
    auto* g = world.FindPath(root, "Machine")->GetComponent<GumballMachine>();
    EXPECT_EQ(g->spriteRenderer, nullptr);
    Frame();
    // Read from the component, since the machine's own spriteRenderer field is null in the prefab.
    EXPECT_EQ(g->GetComponent<SpriteRenderer>()->flipX, c.flipped);
    EXPECT_EQ(g->inactiveBullets, world.FindPath(root, "Machine/Ready"));
    EXPECT_EQ(g->activeBullets, world.FindPath(root, "Machine/Flying"));
    EXPECT_EQ(Ready(g).childCount(), 6);

    ASSERT_LT(UntilLaunch(g), 120);
    GumballMachineProjectile* gumball = InFlight(g);
    EXPECT_NEAR(gumball->transform().position().x, c.muzzleX, 0.1f);
    EXPECT_NEAR(gumball->transform().position().y, -2 + 0.4f, 1e-4);
    const float x = gumball->transform().position().x;
    Frames(20);  // past the end of the clip
    // 20 frames are 0.4 s, so the ball moves 1.56 units, to the left for a heading of -1. Ending
    // the clip must not disturb its flight.
    EXPECT_NEAR(gumball->transform().position().x - x, c.heading * kGumballSpeed * 0.4f, 1e-3);
    EXPECT_TRUE(g->canFire) << "the clip's last event ended the shot";
    EXPECT_FALSE(g->gumballAnimator->GetBool("Fire"));
    // A static value, so it is read after the first launch and compared with itself after the
    // second; what earlier tests left in it does not matter.
    const float first = GumballMachine::timeLastGumballMachineFired;
    ASSERT_LT(UntilLaunch(g), 120);
    EXPECT_GE(GumballMachine::timeLastGumballMachineFired - first, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Prefabs, GumballPrefabTest,
    ::testing::Values(PrefabCase{"prefabs/GumballMachine.json", -0.7f, -1, false},
                      PrefabCase{"prefabs/GumballMachineRight.json", 0.7f, 1, true}),
    [](const auto& info) { return info.index == 0 ? std::string("Left") : std::string("Right"); });

using GumballHeroTest = HeroEnemyFixture;

TEST_F(GumballHeroTest, AGumballThatReachesTheHeroHurtsItAndBursts) {
    // This prefab fires to the left, so the machine stands to the right of the hero.
    GameObject* root = Spawn("prefabs/GumballMachine.json", {5, 0});
    auto* g = world.FindPath(root, "Machine")->GetComponent<GumballMachine>();
    Transform& flying = *g->transform().GetChild(1);
    ASSERT_LT(FramesUntil([&] { return flying.childCount() > 0; }, 120), 120);
    GameObject* gumball = flying.GetChild(0)->gameObject();
    const int before = health->health;
    ASSERT_LT(FramesUntil([&] { return !gumball->activeSelf(); }, 120), 120);
    // The ball has two colliders, one for the hero's attack and one for its body, yet a touch must
    // cost exactly one point.
    EXPECT_EQ(health->health, before - 1);
    EXPECT_EQ(gumball->transform().parent(), &Ready(g));
    EXPECT_NEAR(gumball->transform().position().x, heroPosition().x, 1) << "burst at the hero";
}

// Runs the actual level instead of a built scene, which checks the placement and the wiring to the
// enemy counter as well as the shooting.
TEST(GumballMachineInSugarHills, ItShootsAlongTheFloorOfTheClimb) {
    Engine engine(EngineOptions{.headless = true, .dt = 1.0f / 60.0f, .seed = 1});
    World& world = engine.world();
    world.LoadSceneNow(kSugarHills);
    GameObject* machine = world.FindPath(nullptr, "/Level/Objects/GumballMachine/Machine");
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->GetComponent<GumballMachine>()->congratulationsEnemyHit,
              world.FindPath(nullptr, "/EnemyCounter")->GetComponent<CongratulationsEnemyHit>());
    GameObject* hero = world.FindPath(nullptr, "/Hero");
    auto* health = hero->GetComponent<PlayerHealth>();
    const int before = health->health;
    hero->GetComponent<Rigidbody2D>()->SetPosition({125, 5.55f});
    // Stops at the first change of health, so a second hit cannot spoil the count. The limit is 4
    // s, as this engine runs at 60 frames a second, not 50.
    for (int i = 0; i < 240 && health->health == before; ++i) engine.Frame();
    EXPECT_EQ(health->health, before - 1) << "a gumball reached the hero standing by the block";
}

}  // namespace
}  // namespace nb::test
