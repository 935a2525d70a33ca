// The gummy bear boss in its arena (Gummy Arena, as the level holds it): which hits count, the
// big leaps, the faster phases, the talk, the gum drops' pool, a fresh fight after a retry and
// a last hit in the frame of a landing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boss/GummyBearBoss.h"
#include "boss/GummyBearBossActivator.h"
#include "boss/GummyBearGumDrop.h"
#include "boss/GummyBearGumDropSpawner.h"
#include "level/GameInfo.h"
#include "common/SceneIndex.h"
#include "objects/camera/CameraMove.h"
#include "menu/Music.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerDamaged.h"
#include "player/PlayerMobileInput.h"

namespace nb {
namespace {

using State = GummyBearBoss::GummyBearState;
constexpr int kGummyArena = SceneIndex::OfLevel(7);
constexpr int kPool = 12;

class GummyBearBossTest : public ::testing::Test {
protected:
    GummyBearBossTest() { Load(); }
    /// A fresh start of the level, in a new engine.
    void Load() {
        engine.reset();
        engine = std::make_unique<Engine>(
            EngineOptions{.headless = true, .dt = 1.0f / 60.0f, .seed = 3});
        engine->world().LoadSceneNow(kGummyArena);
        Frames(2);
        Take();
    }
    void Take() {
        boss = Find("/GummyArena/Bear")->GetComponent<GummyBearBoss>();
        spawner = Find("/GummyArena/GumDrops")->GetComponent<GummyBearGumDropSpawner>();
    }
    GameObject* Find(const std::string& path) { return engine->world().FindPath(nullptr, path); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame();
    }
    template <class Pred>
    int FramesUntil(Pred done, int limit) {
        int n = 0;
        while (!done() && n < limit) {
            engine->Frame();
            ++n;
        }
        return n;
    }
    /// The fight as it stands once the talk is over.
    void StartFight() {
        boss->Activate();
        boss->firstTimeStand = false;
        boss->FinishStand();
    }
    /// A fresh fight whose leaps and loops the test plays itself: the clips' own counting is
    /// off, since it would start more.
    void StartPlayedFight(int health) {
        Load();
        StartFight();
        boss->animator->SetEnabled(false);
        boss->health = health;
    }
    Transform& Falling() { return *spawner->transform().GetChild(0); }
    Transform& Pool() { return *spawner->transform().GetChild(1); }

    std::unique_ptr<Engine> engine;
    GummyBearBoss* boss = nullptr;
    GummyBearGumDropSpawner* spawner = nullptr;
};

TEST_F(GummyBearBossTest, AHitCountsOnlyWhileTheBearStandsPreparesALeapOrLiesLanded) {
    struct Case {
        State state;
        bool counts;
    } cases[] = {
        {State::StartJumping, true}, {State::Jumping, false},   {State::Falling, false},
        {State::Landed, true},       {State::DoingLanded, true}, {State::Hurt, false},
        {State::WaitingInAir, false}, {State::Idle, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        Load();
        StartFight();
        boss->isGrounded = false;
        boss->state = c.state;
        boss->HurtEnemy();
        EXPECT_EQ(boss->health, c.counts ? 9 : 10);
    }
}

TEST_F(GummyBearBossTest, OneUntouchableSpellTakesOneHitEvenThroughTheSideAreas) {
    StartFight();
    boss->HurtEnemy();
    ASSERT_EQ(boss->health, 9);
    EXPECT_FALSE(boss->mainCollider->enabled());
    // Back on its feet and landed again quickly, side areas on, still untouchable.
    boss->FinishedHurt();
    boss->state = State::DoingLanded;
    boss->leftCollider->SetEnabled(true);
    boss->HurtEnemy();
    EXPECT_EQ(boss->health, 9);
    // Once both invincibility sequences are over it can be hit again.
    const int frames = FramesUntil([&] { return boss->mainCollider->enabled(); }, 300);
    // The flashing may run one flash past the spell before both have ended.
    EXPECT_NEAR(frames / 60.0f, boss->invincebleTime, boss->flashTime + 0.02f);
    boss->state = State::Idle;
    boss->HurtEnemy();
    EXPECT_EQ(boss->health, 8);
}

TEST_F(GummyBearBossTest, EveryThirdLeapIsABigLeapWhileFiveOrMorePointsRemain) {
    struct Case {
        int health;
        State third;  // what the third leap turns into at its peak
    } cases[] = {{10, State::WaitingInAir}, {5, State::WaitingInAir}, {4, State::Falling}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        StartPlayedFight(c.health);
        for (int leap = 1; leap <= 3; ++leap) {
            boss->state = State::StartJumping;
            Frames(1);
            ASSERT_EQ(boss->state, State::Jumping);
            FramesUntil([&] { return boss->state != State::Jumping; }, 300);
            const State atPeak = boss->state;
            EXPECT_EQ(atPeak, leap < 3 ? State::Falling : c.third) << "leap " << leap;
            FramesUntil([&] { return boss->state == State::DoingLanded; }, 900);
            EXPECT_EQ(boss->state, State::DoingLanded) << "leap " << leap;
            FramesUntil([&] { return boss->state == State::Idle; }, 300);
        }
        // The count starts again after a big leap; without one it goes on.
        EXPECT_EQ(boss->jumpUpCount, c.third == State::WaitingInAir ? 0 : 3);
    }
}

TEST_F(GummyBearBossTest, BelowFourPointsItIdlesBouncesAndFlashesHalfAsLong) {
    struct Case {
        int health;
        int loopsPerPhase;
        float restSeconds;  // lying landed
    } cases[] = {{10, 4, 2}, {5, 4, 2}, {4, 4, 0.2f}, {3, 2, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        StartPlayedFight(c.health);
        int idleLoops = 0;
        do {
            boss->IdleCount();
            ++idleLoops;
        } while (boss->idleCount != 0 && idleLoops < 10);
        EXPECT_EQ(idleLoops, c.loopsPerPhase);
        int bounceLoops = 0;
        do {
            boss->JumpLoopCount();
            ++bounceLoops;
        } while (boss->state != State::StartJumping && bounceLoops < 10);
        EXPECT_EQ(bounceLoops, c.loopsPerPhase);

        boss->state = State::Landed;
        Frames(1);
        const int rest = FramesUntil([&] { return boss->state == State::Idle; }, 300);
        EXPECT_NEAR(rest / 60.0f, c.restSeconds, 0.05f);
        EXPECT_FALSE(boss->leftCollider->enabled());
    }
    // The flashing stops halfway through the untouchable spell when it is low.
    for (int health : {5, 3}) {
        Load();
        StartFight();
        boss->health = health;
        boss->HurtEnemy();
        const int flashing = FramesUntil([&] { return boss->count >= 1; }, 300);
        const float spell = boss->invincebleTime;
        EXPECT_NEAR(flashing / 60.0f, health - 1 < 4 ? spell / 2 : spell, 0.1f) << health;
    }
}

TEST_F(GummyBearBossTest, AnAttackDuringTheTalkChangesNothingAndTheHeroGetsControlBack) {
    auto* controller = Find("/Hero")->GetComponent<PlatformPlayerController>();
    boss->Activate();
    GameObject* speech = Find("/GummyArena/BossHUD/Speech");
    ASSERT_LT(FramesUntil([&] { return speech->activeSelf(); }, 600), 600);
    EXPECT_FALSE(controller->enabled());
    for (int i = 0; i < 3; ++i) {
        boss->HurtEnemy();
        Frames(120);
    }
    EXPECT_EQ(boss->health, 10);
    EXPECT_TRUE(speech->activeSelf());
    ASSERT_LT(FramesUntil([&] { return !speech->activeSelf(); }, 3000), 3000);
    EXPECT_TRUE(controller->enabled());
    EXPECT_FALSE(boss->firstTimeStand);
    boss->HurtEnemy();
    EXPECT_EQ(boss->health, 9);
}

TEST_F(GummyBearBossTest, AHeroHurtAsTheTalkBeginsStaysHeldUntilItEnds) {
    GameObject* hero = Find("/Hero");
    auto* controller = hero->GetComponent<PlatformPlayerController>();
    auto* input = hero->GetComponent<PlayerMobileInput>();
    boss->Activate();
    GameObject* speech = Find("/GummyArena/BossHUD/Speech");
    ASSERT_LT(FramesUntil([&] { return speech->activeSelf(); }, 600), 600);
    // The bear's touch just then: the hurt reaction gives the controls back a moment later.
    hero->GetComponent<PlayerDamaged>()->PlayerHit(boss->mainCollider, nullptr);
    int freeFrames = 0, frames = 0;
    for (; speech->activeSelf() && frames < 3000; ++frames) {
        Frames(1);
        if (speech->activeSelf() && (controller->enabled() || input->enabled())) ++freeFrames;
    }
    ASSERT_LT(frames, 3000);
    EXPECT_EQ(freeFrames, 0) << "the hero could move while the bear spoke";
    EXPECT_TRUE(controller->enabled() && input->enabled());
}

TEST_F(GummyBearBossTest, AHeroRunningAsTheBearBurstsStopsWhileItsControlsAreOff) {
    StartFight();
    Frames(2);
    GameObject* hero = Find("/Hero");
    engine->Frame([&] { engine->input().InjectTouch(1, TouchPhase::Began, {0.75f, 0.15f}); });
    Frames(10);
    ASSERT_GT(hero->GetComponent<Rigidbody2D>()->velocity().x, 1) << "the hero runs right";
    boss->health = 1;
    boss->HurtEnemy();
    ASSERT_EQ(boss->health, 0);
    Frames(5);
    const float x = hero->transform().position().x;
    Frames(60);
    EXPECT_NEAR(hero->transform().position().x, x, 0.2f);
}

TEST_F(GummyBearBossTest, EveryGumDropGoesBackToThePoolWhateverEndsIt) {
    const char* const ends[] = {"the floor", "the hero's attack", "the bear's defeat",
                                "a new wave"};
    for (const char* end : ends) {
        SCOPED_TRACE(end);
        Load();
        StartFight();
        spawner->SpawnAllGumDrops();
        Frames(60);  // a few drops on their way down
        ASSERT_GT(Falling().childCount(), 0);
        const std::string e = end;
        if (e == "the hero's attack") {
            Falling().GetChild(0)->gameObject()->GetComponent<GummyBearGumDrop>()->HurtEnemy();
        } else if (e == "the bear's defeat") {
            boss->health = 1;
            boss->HurtEnemy();
        } else if (e == "a new wave") {
            spawner->SpawnGumDrops(boss->transform().position(), {70.5f, 5, 0});
        }
        FramesUntil([&] { return Falling().childCount() == 0 && Pool().childCount() == kPool; },
                    900);
        EXPECT_EQ(Falling().childCount(), 0);
        EXPECT_EQ(Pool().childCount(), kPool);
        for (int i = 0; i < Pool().childCount(); ++i)
            EXPECT_FALSE(Pool().GetChild(i)->gameObject()->activeSelf());
    }
}

// The name and the health bar are screen furniture: a gum drop falling past the top of the
// view passes behind them.
TEST_F(GummyBearBossTest, ItsNameAndHealthBarDrawOverAGumDropAtTheTopOfTheView) {
    Renderer& r = engine->renderer();
    World& world = engine->world();
    const SDL_Rect top{400, 0, 480, 110};  // output pixels around the name and the bar
    auto picture = [&] {
        r.Draw(world);
        r.Compose();
        std::vector<uint32_t> px(size_t(top.w) * top.h);
        EXPECT_EQ(SDL_RenderReadPixels(r.sdl(), &top, SDL_PIXELFORMAT_ARGB8888, px.data(),
                                       top.w * 4),
                  0);
        return px;
    };
    Frames(120);  // the entry wipe has opened
    boss->gameInfoBars->InfoBarsShow(false);  // as the fight does
    const std::vector<uint32_t> backdrop = picture();
    boss->healthBarRect->SetActive(true);
    boss->healthBarPadding->SetActive(true);
    const std::vector<uint32_t> shown = picture();

    // Left of the middle, under the top edge: over the name's letters and the bar's rim.
    Vec2 min, max;
    Camera::Main(world)->ViewRect(min, max);
    GameObject* drop = Pool().GetChild(0)->gameObject();
    drop->transform().SetPosition({(min.x + max.x) / 2 - 1, max.y - 0.6f, 0});
    drop->SetActive(true);
    const std::vector<uint32_t> withDrop = picture();

    int hud = 0, covered = 0, dropSeen = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] != backdrop[i]) {
            ++hud;
            covered += withDrop[i] != shown[i];
        } else {
            dropSeen += withDrop[i] != shown[i];
        }
    }
    EXPECT_GT(hud, 1000) << "the name and the bar are in the picture";
    EXPECT_GT(dropSeen, 100) << "and the drop between them";
    EXPECT_EQ(covered, 0);
}

TEST_F(GummyBearBossTest, WavesRunFromTheBearToTheHerosWallAndSweepsCrossTheArena) {
    spawner->minX = 0;
    spawner->maxX = 10;
    spawner->spacing = 2;
    auto xs = [&] {
        std::vector<float> out;
        for (const Vec3& p : spawner->positions) out.push_back(p.x);
        return out;
    };
    spawner->WaveRow(3, 5);
    EXPECT_EQ(xs(), (std::vector<float>{6, 8, 10}));
    spawner->WaveRow(3, 1);
    EXPECT_EQ(xs(), (std::vector<float>{0}));
    spawner->WaveRow(11, 12);  // beyond the right end: nothing
    EXPECT_TRUE(xs().empty());
    spawner->SweepRow(true);
    EXPECT_EQ(xs(), (std::vector<float>{10, 8, 6, 4, 2}));
    spawner->SweepRow(false);
    EXPECT_EQ(xs(), (std::vector<float>{0, 2, 4, 6, 8}));
}

TEST_F(GummyBearBossTest, TheLastPointTakenInTheFrameOfALandingEndsTheFightCleanly) {
    StartFight();
    boss->health = 1;
    boss->state = State::Falling;
    // The ground sensor and the hero's dive report in the same physics step.
    boss->Regrounded();
    boss->HurtEnemy();
    EXPECT_EQ(boss->health, 0);
    EXPECT_EQ(boss->state, State::Hurt);
    EXPECT_FALSE(boss->doors->activeSelf());
    // Nothing of the landing's wave falls afterwards, and the bear stays beaten.
    for (int i = 0; i < 300; ++i) {
        engine->Frame();
        ASSERT_EQ(Falling().childCount(), 0) << "frame " << i;
    }
    EXPECT_EQ(boss->state, State::Hurt);
    EXPECT_FALSE(boss->mainCollider->enabled());
}

TEST_F(GummyBearBossTest, RetryingAfterADeathMidFightGivesAFreshFight) {
    GameObject* hero = Find("/Hero");
    hero->GetComponent<Rigidbody2D>()->SetPosition({71.5f, 5.55f});
    GameObject* doors = boss->doors;
    ASSERT_LT(FramesUntil([&] { return doors->activeSelf(); }, 600), 600);
    StartFight();
    boss->state = State::Idle;
    boss->HurtEnemy();
    spawner->SpawnAllGumDrops();
    Frames(60);
    ASSERT_GT(Falling().childCount(), 0);
    // What the death transition's retry does: the level again.
    engine->world().LoadScene(kGummyArena);
    Frames(3);
    Take();
    EXPECT_EQ(boss->health, 10);
    EXPECT_EQ(boss->state, State::Idle);
    EXPECT_TRUE(boss->firstTimeStand);
    EXPECT_FALSE(Find("/GummyArena/BossHUD/HealthBarRect")->activeSelf());
    EXPECT_FALSE(boss->doors->activeSelf());
    EXPECT_EQ(boss->doors->parentObject(), Find("/GummyArena"));
    EXPECT_TRUE(Find("/GummyArena/Activator")->activeSelf());
    EXPECT_EQ(Falling().childCount(), 0);
    EXPECT_EQ(Pool().childCount(), kPool);
    // The arena wakes again when the hero walks in.
    Find("/Hero")->GetComponent<Rigidbody2D>()->SetPosition({71.5f, 5.55f});
    ASSERT_LT(FramesUntil([&] { return boss->doors->activeSelf(); }, 600), 600);
    Frames(30);
    EXPECT_EQ(boss->healthBar->sprite, boss->healthBarSprites.back());
}

}  // namespace
}  // namespace nb

namespace nb {
namespace {

constexpr int kDirectorsTower = SceneIndex::OfLevel(9);

/// Director's Tower, its final boss still asleep.
class GummyBearFinalBossTest : public ::testing::Test {
protected:
    GummyBearFinalBossTest() {
        world.LoadSceneNow(kDirectorsTower);
        for (int i = 0; i < 2; ++i) engine.Frame();
        boss = world.FindPath(nullptr, "/GummyArena/Bear")->GetComponent<GummyBearBoss>();
    }
    Engine engine{EngineOptions{.headless = true, .dt = 1.0f / 60.0f, .seed = 3}};
    World& world = engine.world();
    GummyBearBoss* boss = nullptr;
};

TEST_F(GummyBearFinalBossTest, TheBossTrackComesWithTheFightOnceTheTalkEnds) {
    GameObject* speech = world.FindPath(nullptr, "/GummyArena/BossHUD/Speech");
    AudioSource* music = Music::MusicPlayer->musicAudioSource;
    const std::string bossTrack = "audio/music_boss.ogg";
    boss->Activate();
    int frames = 0;
    for (; !speech->activeSelf() && frames < 600; ++frames) engine.Frame();
    ASSERT_LT(frames, 600) << "the talk never began";
    EXPECT_NE(music->clip ? music->clip->path() : "", bossTrack) << "no boss track while it wakes";
    for (frames = 0; speech->activeSelf() && frames < 3000; ++frames) engine.Frame();
    ASSERT_LT(frames, 3000) << "the talk never ended";
    // The level's track, still on here (no arena fade), goes down first.
    ASSERT_TRUE(music->clip);
    for (frames = 0; music->clip->path() != bossTrack && frames < 180; ++frames) engine.Frame();
    EXPECT_LT(frames, 180) << "no boss track within 3 s of the talk's end";
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(GummyBearFinalBossTest, TheFinalBossShoutsFloatsUpSpinsAndBurstsThenTheHeroGoesOn) {
    GameObject* hero = world.FindPath(nullptr, "/Hero");
    ASSERT_TRUE(boss->gummyBearFinalBoss);
    boss->Activate();
    boss->firstTimeStand = false;
    boss->FinishStand();
    boss->health = 1;
    boss->state = GummyBearBoss::GummyBearState::Idle;
    boss->HurtEnemy();
    EXPECT_TRUE(boss->stopUpdating);
    EXPECT_FALSE(hero->GetComponent<PlatformPlayerController>()->enabled());
    bool shouted = false;
    for (int i = 0; i < 60 * 12; ++i) {
        engine.Frame();
        shouted = shouted || boss->UIText->text == "NOOOOOOOOOOOOOOOOOOO!!!!";
    }
    EXPECT_TRUE(shouted);
    EXPECT_GE(boss->deathSpinCount, 5);
    EXPECT_NEAR(boss->transform().position().x, 66.25f, 0.2f);
    EXPECT_NEAR(boss->transform().position().y, 6.5f, 0.2f);
    EXPECT_FALSE(boss->spriteRenderer->enabled());
    EXPECT_FALSE(boss->doors->activeSelf());
    EXPECT_FALSE(boss->UI->activeSelf());
    // The camera is back on the hero, and the hero can move again.
    EXPECT_EQ(boss->cameraMove->gameObject()->parentObject(), hero);
    EXPECT_TRUE(hero->GetComponent<PlatformPlayerController>()->enabled());
    EXPECT_TRUE(hero->GetComponent<PlayerMobileInput>()->enabled());
}

}  // namespace
}  // namespace nb
