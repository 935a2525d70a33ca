// The flying saucer: what starts a chase, what ends it, the flight home, steering around
// platforms, the smoothing of its flight, and staying beaten.
#include <cmath>

#include "EnemySceneFixture.h"
#include "HeroEnemyFixture.h"
#include "enemies/FlyingSaucerHurt.h"
#include "enemies/FlyingSaucerMover.h"
#include "platform/Render.h"
#include "player/PlayerInvinceble.h"

namespace nb::test {
namespace {

constexpr int kSugarHills = 5;
constexpr Vec2 kHeroAt{0, 0.5f};  // standing on the floor

float SqrDistance(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

class FlyingSaucerTest : public EnemySceneFixture {
protected:
    FlyingSaucerTest() {
        Block({0, -0.5f}, {80, 1});
        hero = Hero(kHeroAt);
        heroBody = hero->GetComponent<Rigidbody2D>();
        invincible = hero->GetComponent<PlayerInvinceble>();
        heroSprite = world.FindPath(hero, "Sprite")->GetComponent<SpriteRenderer>();
        Frames(5);
    }

    /// A saucer as its prefab builds it: kinematic body, one trigger box that is both its
    /// probe collider and its touch area, the mover and the hurt component.
    FlyingSaucerMover* Saucer(Vec2 post, bool chasing = false, Transform* parent = nullptr) {
        GameObject* o = Object("Saucer", Vec3(post), parent);
        o->layer = physics.LayerFromName("Enemy");
        o->AddComponent<Rigidbody2D>()->bodyType = BodyType::Kinematic;
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = {1, 0.5f};
        box->isTrigger = true;
        auto* m = o->AddComponent<FlyingSaucerMover>();
        auto* hurt = o->AddComponent<FlyingSaucerHurt>();
        m->idleMoveAmount = 0.5f;
        m->idleSpeed = 0.5f;
        m->layerPlayer = Mask({"Player"});
        m->layerRaycast = Mask({"Ground", "Player"});
        m->layerPlatform = Mask({"Ground", "OneWay"});
        m->maxForce = 0.2f;
        m->maxSpeed = 3;
        m->col2d = box;
        m->flyingSaucerAudioSource = deathSource;
        m->flyingSaucerActivationClip = clip;
        m->playerSpriteRenderer = heroSprite;
        m->playerInvincble = invincible;
        m->attack = chasing;
        if (chasing) m->player = hero;
        hurt->flyingSaucerParticleSystem = burst;
        hurt->particleCount = 10;
        hurt->flyingSaucerDeathClip = clip;
        hurt->deathSoundVolume = 0.7f;
        hurt->flyingSaucerAudioSouce = deathSource;
        hurt->congratulationsEnemyHit = counter;
        if (!parent) world.Activate({o});
        return m;
    }

    /// Frames until the saucer chases (limit when it does not).
    int UntilChasing(FlyingSaucerMover* m, int limit = 60) {
        return FramesUntil([m] { return m->attack; }, limit);
    }
    static Vec3 Pos(const FlyingSaucerMover* m) { return m->transform().position(); }
    static bool Home(const FlyingSaucerMover* m) {
        return SqrDistance(Pos(m), m->startingPosition) <= 1;
    }

    GameObject* hero = nullptr;
    Rigidbody2D* heroBody = nullptr;
    PlayerInvinceble* invincible = nullptr;
    SpriteRenderer* heroSprite = nullptr;
};

struct WatchCase {
    const char* name;
    Vec2 post;
    bool wall;  // a wall between the post and the hero
    bool heroInvincible;
    bool heroHidden;
    bool chases;
};
// Test output names the case, not its bytes.
void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.name; }

class FlyingSaucerWatchTest : public FlyingSaucerTest,
                              public ::testing::WithParamInterface<WatchCase> {};

TEST_P(FlyingSaucerWatchTest, ChasesOnlyAVisibleVulnerableHeroInPlainViewWithinEightUnits) {
    const WatchCase& c = GetParam();
    if (c.wall) Block({2, 1.5f}, {0.5f, 3});
    invincible->isInvinceble = c.heroInvincible;
    heroSprite->SetEnabled(!c.heroHidden);
    deathSource->Stop();

    FlyingSaucerMover* m = Saucer(c.post);
    const int frames = UntilChasing(m);
    if (!c.chases) {
        EXPECT_FALSE(m->attack);
        EXPECT_EQ(m->player, nullptr);
        return;
    }
    // Found at once, chased 0.1 s later.
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 7);
    EXPECT_EQ(m->player, hero);
    EXPECT_TRUE(deathSource->isPlaying()) << "the activation sound";
    EXPECT_FLOAT_EQ(deathSource->pitch, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlyingSaucerWatchTest,
    ::testing::Values(WatchCase{"PlainView", {4, 3}, false, false, false, true},
                      WatchCase{"BehindAWall", {4, 1.5f}, true, false, false, false},
                      WatchCase{"BeyondEightUnits", {9, 1.5f}, false, false, false, false},
                      WatchCase{"Invincible", {4, 3}, false, true, false, false},
                      WatchCase{"SpriteSwitchedOff", {4, 3}, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyingSaucerTest, AnInvincibleHeroIsLookedForAgainEveryThirdOfASecond) {
    invincible->isInvinceble = true;
    FlyingSaucerMover* m = Saucer({4, 3});
    EXPECT_EQ(UntilChasing(m, 50), 50);
    invincible->isInvinceble = false;
    // At most one 0.3 s wait to the next look, then the 0.1 s confirmation.
    EXPECT_LE(UntilChasing(m), 21);
    EXPECT_TRUE(m->attack);
}

TEST_F(FlyingSaucerTest, AHurtHeroSendsItHomeWhereItWatchesAgain) {
    FlyingSaucerMover* m = Saucer({4, 3});
    ASSERT_LT(UntilChasing(m), 60);
    Frames(15);
    ASSERT_TRUE(m->attack);
    ASSERT_GT(SqrDistance(Pos(m), m->startingPosition), 0.01f) << "it left its post";

    invincible->isInvinceble = true;
    Frame();
    EXPECT_FALSE(m->attack);
    // Vulnerable again at once and in plain view: on the way home it does not look.
    invincible->isInvinceble = false;
    Frame();
    bool chasedOnTheWay = false;
    const int flight = FramesUntil(
        [&] {
            chasedOnTheWay |= m->attack;
            return Home(m);
        },
        300);
    EXPECT_LT(flight, 300);
    EXPECT_FALSE(chasedOnTheWay);
    EXPECT_LT(UntilChasing(m), 30) << "watching again at its post";
}

struct SightCase {
    const char* name;
    Vec2 heroTo;  // where the hero goes once the chase has begun
    bool givesUp;
};
void PrintTo(const SightCase& c, std::ostream* os) { *os << c.name; }

class FlyingSaucerSightTest : public FlyingSaucerTest,
                              public ::testing::WithParamInterface<SightCase> {};

TEST_P(FlyingSaucerSightTest, AWallInTheWayAtTheThreeSecondCheckEndsTheChase) {
    const SightCase& c = GetParam();
    FlyingSaucerMover* m = Saucer({5, 4});
    m->maxSpeed = 0.3f;  // slow enough to touch nothing in these seconds
    ASSERT_LT(UntilChasing(m), 60);
    Block({2, 4}, {0.5f, 8});
    heroBody->SetPosition(c.heroTo);

    // The first check starts with the first chasing step and looks 3 s later.
    Frames(148);
    EXPECT_TRUE(m->attack);
    Frames(4);
    EXPECT_EQ(m->attack, !c.givesUp);
    // A check that ran to its end clears the flag; a chase that goes on arms the next one.
    EXPECT_EQ(m->checkLineOfSight, !c.givesUp);
    if (c.givesUp) EXPECT_LT(FramesUntil([m] { return Home(m); }, 300), 300);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlyingSaucerSightTest,
                         ::testing::Values(SightCase{"BehindAWall", {-2, 0.5f}, true},
                                           SightCase{"OutOfTheRaysReach", {17, 0.5f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyingSaucerTest, TouchingSomethingWhileChasingSendsItHomeWithTheCheckLeftPending) {
    FlyingSaucerMover* m = Saucer({4, 3});
    ASSERT_LT(UntilChasing(m), 60);
    Frames(3);
    ASSERT_TRUE(m->checkLineOfSight);
    Block(Pos(m).xy(), {0.25f, 0.25f});
    Frame();
    EXPECT_FALSE(m->attack);
    EXPECT_TRUE(m->checkLineOfSight) << "a stopped check leaves the flag set";
}

TEST_F(FlyingSaucerTest, SwitchedOffDuringAChaseItReappearsAtItsPostWatching) {
    FlyingSaucerMover* m = Saucer({4, 3});
    ASSERT_LT(UntilChasing(m), 60);
    Frames(20);
    m->gameObject()->SetActive(false);
    EXPECT_FALSE(m->attack);
    EXPECT_EQ(Pos(m), m->startingPosition);
    Frames(10);
    m->gameObject()->SetActive(true);
    EXPECT_LT(SqrDistance(Pos(m), m->startingPosition), 0.01f * 0.01f) << "one bob step at most";
    EXPECT_LT(UntilChasing(m), 30);
}

struct ProbeCase {
    const char* name;
    Vec2 post;
    Vec3 velocity;
    Vec2 blockCenter, blockSize;
    Vec3 expected;  // the velocity after one step
};
void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

class FlyingSaucerProbeTest : public FlyingSaucerTest,
                              public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(FlyingSaucerProbeTest, APlatformInTheWayTurnsTheChaseIntoAClimbOrDive) {
    const ProbeCase& c = GetParam();
    Block(c.blockCenter, c.blockSize);
    FlyingSaucerMover* m = Saucer(c.post, true);
    m->maxForce = 0;  // only the probes change the velocity
    m->velocity = c.velocity;
    Frame();
    EXPECT_FLOAT_EQ(m->velocity.x, c.expected.x);
    EXPECT_FLOAT_EQ(m->velocity.y, c.expected.y);
}

// The saucer is 1 x 0.5 units at the post; the hero stands below it unless the post is low.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlyingSaucerProbeTest,
    ::testing::Values(
        // Slow: the probes ahead reach 0.6 units from the centre line.
        ProbeCase{"SlowWallWithinReach", {10, 3}, {1, 0, 0}, {10.8f, 3}, {0.5f, 6}, {0, -3, 0}},
        ProbeCase{"SlowWallOutOfReach", {10, 3}, {1, 0, 0}, {10.9f, 3}, {0.5f, 6}, {1, 0, 0}},
        ProbeCase{"SlowWallOnTheLeft", {10, 3}, {-1, 0, 0}, {9.2f, 3}, {0.5f, 6}, {0, -3, 0}},
        // Fast: half the horizontal speed, 1.2 units at 2.4.
        ProbeCase{"FastWallWithinReach", {10, 3}, {2.4f, 0, 0}, {11.4f, 3}, {0.5f, 6}, {0, -3, 0}},
        ProbeCase{"FastWallOutOfReach", {10, 3}, {2.4f, 0, 0}, {11.5f, 3}, {0.5f, 6}, {2.4f, 0, 0}},
        // The hero above the saucer: climb instead of dive.
        ProbeCase{"HeroHigher", {10, 0.4f}, {1, 0, 0}, {10.8f, 3}, {0.5f, 6}, {0, 3, 0}},
        // Above and below: the climb or dive reverses at full speed.
        ProbeCase{"CeilingWithinReach", {10, 3}, {0, 1, 0}, {10, 3.7f}, {4, 0.5f}, {0, -3, 0}},
        ProbeCase{"CeilingOutOfReach", {10, 3}, {0, 1, 0}, {10, 3.8f}, {4, 0.5f}, {0, 1, 0}},
        ProbeCase{"FloorWithinReach", {10, 3}, {0, -1, 0}, {10, 2.3f}, {4, 0.5f}, {0, 3, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyingSaucerTest, ItFliesAtItsRawVelocityUntilTheRingIsFullThenAtTheMeanOfTen) {
    FlyingSaucerMover* m = Saucer({10, 5}, true);
    m->maxForce = 0;
    m->velocity = {1, 0, 0};
    float x = Pos(m).x;
    Frame();
    EXPECT_NEAR(Pos(m).x - x, 0.02f, 1e-5) << "raw velocity, not a tenth of it";
    Frames(11);
    EXPECT_FALSE(m->firstRun);

    x = Pos(m).x;
    m->velocity = {-1, 0, 0};
    Frame();
    // Nine entries of +1 and one of -1: still drifting right.
    EXPECT_NEAR(Pos(m).x - x, 0.8f * 0.02f, 1e-5);
}

// One saucer sent home from the same place, at one display rate.
class HomingTrial : public PlayerScene {
public:
    explicit HomingTrial(float fps) : PlayerScene(1.0f / fps), fps_(fps) {
        GameObject* o = Object("Saucer", {0, 5, 0});
        o->AddComponent<Rigidbody2D>()->bodyType = BodyType::Kinematic;
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = {1, 0.5f};
        box->isTrigger = true;
        saucer_ = o->AddComponent<FlyingSaucerMover>();
        saucer_->maxForce = 0.2f;
        saucer_->maxSpeed = 3;
        saucer_->col2d = box;
        world.Activate({o});
        Frame();  // takes its post
    }

    /// Sends it home from 6 units right of its post while it flies away at top speed; how far
    /// from the post it is `seconds` later.
    Vec3 FlyHome(float seconds) {
        const Vec3 post = saucer_->startingPosition;
        saucer_->transform().SetPosition(post + Vec3{6, 0, 0});
        saucer_->velocity = {3, 0, 0};
        saucer_->attack = true;
        saucer_->OnTriggerEnter2D(nullptr);
        Frames(static_cast<int>(std::lround(seconds * fps_)));
        return saucer_->transform().position() - post;
    }

private:
    float fps_;
    FlyingSaucerMover* saucer_ = nullptr;
};

// Each steering step may turn the velocity by maxForce: steered once per frame, a faster
// display would turn it sooner and bring it home faster.
TEST(FlyingSaucerHoming, TurnsAndFliesHomeAlikeAtEveryFrameRate) {
    const Vec3 at60 = HomingTrial(60).FlyHome(1);
    ASSERT_LT(at60.x, 6) << "it has turned back";
    ASSERT_GT(at60.x, 1) << "and is not home yet";
    for (float fps : {30.0f, 144.0f, 240.0f}) {
        SCOPED_TRACE(::testing::Message() << fps << " frames a second");
        const Vec3 at = HomingTrial(fps).FlyHome(1);
        // Steps fall on frames: within two 60ths of a second at top speed.
        EXPECT_NEAR(at.x, at60.x, 0.1f);
        EXPECT_NEAR(at.y, at60.y, 0.1f);
    }
}

TEST_F(FlyingSaucerTest, BackAtItsPostAfterAChaseItBobsWithOneLoop) {
    FlyingSaucerMover* m = Saucer({5, 4});
    // A long slow rise: the bob started at the post is still rising when the chase is over.
    m->idleMoveAmount = 10;
    m->idleSpeed = 0.2f;
    m->maxSpeed = 0.6f;
    ASSERT_LT(UntilChasing(m), 60);
    Block({2, 4}, {0.5f, 8});
    heroBody->SetPosition({-2, 0.5f});
    ASSERT_LT(FramesUntil([m] { return !m->attack; }, 200), 200);
    ASSERT_FALSE(m->checkLineOfSight) << "ended by the check, not by a touch";
    ASSERT_LT(FramesUntil([m] { return Home(m); }, 100), 100);

    const float y = Pos(m).y;
    Frames(50);
    EXPECT_NEAR(Pos(m).y - y, 0.2f * 50 * 0.02f, 0.02f);
}

TEST_F(FlyingSaucerTest, OneHitBeatsItForGoodAndAnUnbeatenOneComesBack) {
    GameObject* section = Object("Section", {0, 0, 0});
    FlyingSaucerMover* beaten = Saucer({4, 6}, false, &section->transform());
    FlyingSaucerMover* spared = Saucer({-4, 6}, false, &section->transform());
    world.Activate({section});
    Frames(5);
    const Vec3 at = Pos(beaten);

    beaten->GetComponent<FlyingSaucerHurt>()->HurtEnemy();
    EXPECT_TRUE(beaten->GetComponent<FlyingSaucerHurt>()->beenKilled);
    EXPECT_FALSE(beaten->gameObject()->activeSelf());
    EXPECT_EQ(counter->totalEnemiesHit, 1);
    EXPECT_EQ(gameInfo->currentMobCount, 1);
    EXPECT_EQ(burst->particleCount(), 10);
    EXPECT_FLOAT_EQ(burst->transform().position().x, at.x);
    EXPECT_FLOAT_EQ(burst->transform().position().y, at.y);

    // The level switches its section's enemies off and on again.
    for (FlyingSaucerMover* m : {beaten, spared}) {
        m->gameObject()->SetActive(false);
        m->gameObject()->SetActive(true);
    }
    EXPECT_FALSE(beaten->gameObject()->activeSelf());
    EXPECT_TRUE(spared->gameObject()->activeSelf());
    EXPECT_EQ(counter->totalEnemiesHit, 1);
}

TEST_F(FlyingSaucerTest, ThePrefabChasesTheHeroAndIsBeatenByOneHit) {
    GameObject* root = Instantiate(world, "prefabs/FlyingSaucer.json", 4, 3);
    GameObject* saucer = world.FindPath(root, "Saucer");
    auto* m = saucer->GetComponent<FlyingSaucerMover>();
    auto* sounds = world.FindPath(root, "Sounds")->GetComponent<AudioSource>();
    EXPECT_EQ(m->playerInvincble, invincible);
    EXPECT_EQ(m->playerSpriteRenderer, heroSprite);
    EXPECT_LE(UntilChasing(m), 7);
    EXPECT_EQ(m->player, hero);
    EXPECT_TRUE(sounds->isPlaying());

    saucer->GetComponent<FlyingSaucerHurt>()->HurtEnemy();
    EXPECT_FALSE(saucer->activeSelf());
    EXPECT_EQ(counter->totalEnemiesHit, 1);
    EXPECT_EQ(world.FindPath(root, "Burst")->GetComponent<ParticleSystem>()->particleCount(), 24);
    Frame();
    EXPECT_TRUE(sounds->isPlaying()) << "the death sound outlives the saucer";
}

// The prefab's trigger meets the hero only: grazing a platform or another enemy on the way
// leaves the chase going, and only the hero's touch sends it home.
TEST_F(FlyingSaucerTest, ThePrefabsChaseEndsOnlyByTheHerosTouch) {
    const struct {
        const char* layer;
        bool endsChase;
    } cases[] = {{"Ground", false}, {"OneWay", false}, {"Enemy", false}, {"PlayerHitBox", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layer);
        GameObject* root = Instantiate(world, "prefabs/FlyingSaucer.json", 4, 3);
        auto* m = world.FindPath(root, "Saucer")->GetComponent<FlyingSaucerMover>();
        ASSERT_LE(UntilChasing(m), 7);
        GameObject* touched = Block(Pos(m).xy(), {0.25f, 0.25f}, c.layer);
        Frames(2);
        EXPECT_EQ(m->attack, !c.endsChase);
        world.Destroy(root);
        world.Destroy(touched);
        Frames(2);
    }
}

using FlyingSaucerHeroTest = HeroEnemyFixture;

TEST_F(FlyingSaucerHeroTest, ASaucerThatReachesTheHeroHurtsItAndFliesHome) {
    GameObject* root = Spawn("prefabs/FlyingSaucer.json", {4, 2.5f});
    auto* m = world.FindPath(root, "Saucer")->GetComponent<FlyingSaucerMover>();
    ASSERT_LT(FramesUntil([m] { return m->attack; }, 30), 30);
    const int before = health->health;
    ASSERT_LT(FramesUntil([m] { return !m->attack; }, 200), 200);
    EXPECT_EQ(health->health, before - 1);
    EXPECT_TRUE(invincible->isInvinceble);
    EXPECT_LT(
        FramesUntil(
            [m] { return SqrDistance(m->transform().position(), m->startingPosition) <= 1; }, 300),
        300);
}

TEST(FlyingSaucerInSugarHills, ItChasesTheHeroSlidingDownTheMountain) {
    Engine engine(EngineOptions{.headless = true, .dt = 1.0f / 60.0f, .seed = 1});
    World& world = engine.world();
    world.LoadSceneNow(kSugarHills);
    GameObject* saucer = world.FindPath(nullptr, "/Level/Objects/FlyingSaucer/Saucer");
    ASSERT_NE(saucer, nullptr);
    auto* m = saucer->GetComponent<FlyingSaucerMover>();
    EXPECT_EQ(saucer->GetComponent<FlyingSaucerHurt>()->congratulationsEnemyHit,
              world.FindPath(nullptr, "/EnemyCounter")->GetComponent<CongratulationsEnemyHit>());
    GameObject* hero = world.FindPath(nullptr, "/Hero");
    hero->GetComponent<Rigidbody2D>()->SetPosition({157, 18});
    int frames = 0;
    while (!m->attack && frames < 180) {
        engine.Frame();
        ++frames;
    }
    EXPECT_TRUE(m->attack);
    EXPECT_EQ(m->player, hero);
}

}  // namespace
}  // namespace nb::test
