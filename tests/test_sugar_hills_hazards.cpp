// The hazards of the real Sugar Hills level and the way out after a death: every pit, gap and
// blade can be cleared, a fall costs one point and brings the hero back on a safe spot from
// which the jump can be tried again, the last point lost ends in the game-over scene, and its
// buttons lead back into a fresh level or to the map, with the one music player throughout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TempDataDir.h"
#include "enemies/TrainingTarget.h"
#include "level/GameInfo.h"
#include "menu/Music.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/World.h"
#include "player/PlatformCollisionDectection.h"
#include "player/PlayerHealth.h"
#include "player/PlayerSpikeDeath.h"

namespace nb {
namespace {

using test::TempDataDir;

constexpr int kSugarHills = 5, kGameOver = 3, kMap = 1;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kRight = 1, kJump = 2, kLeft = 3;  // fingers on the three touch areas

Vec2 AreaOf(int finger) {
    switch (finger) {
        case kRight:
            return {0.8f, 0.1f};
        case kLeft:
            return {0.2f, 0.1f};
        default:
            return {0.5f, 0.7f};
    }
}

/// The level in a headless engine at 60 frames per second, played by touches.
class LevelRun {
public:
    LevelRun() : engine_(EngineOptions{.headless = true, .dt = kDt, .seed = 1}) {
        world().LoadSceneNow(kSugarHills);
        FindHero();
    }

    World& world() { return engine_.world(); }
    void FindHero() {
        GameObject* hero = world().FindPath(nullptr, "/Hero");
        body = hero->GetComponent<Rigidbody2D>();
        detector = hero->GetComponent<PlatformCollisionDectection>();
        health = hero->GetComponent<PlayerHealth>();
        spikeDeath = hero->GetComponent<PlayerSpikeDeath>();
    }

    void Frame() {
        engine_.Frame([this] {
            for (auto [finger, phase] : touches_)
                engine_.input().InjectTouch(finger, phase, AreaOf(finger));
            touches_.clear();
            if (press_) engine_.input().InjectUiPress(*press_);
            press_.reset();
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kDt))); }
    /// Frames until `done` holds; false when it did not within `limit` frames.
    template <class Done>
    bool Until(Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    void Down(int finger) { touches_.push_back({finger, TouchPhase::Began}); }
    void Up(int finger) { touches_.push_back({finger, TouchPhase::Ended}); }
    void Click(Vec2 viewport) { press_ = viewport; }

    /// Puts the hero standing on the ground whose top is at `floorY` and lets it settle.
    void StandAt(float x, float floorY) {
        body->gameObject()->transform().SetPosition({x, floorY + 0.55f, 0});
        Frames(20);
        ASSERT_TRUE(detector->isGrounded) << "no ground at x = " << x;
    }
    Vec2 Pos() const { return body->position(); }

    Rigidbody2D* body = nullptr;
    PlatformCollisionDectection* detector = nullptr;
    PlayerHealth* health = nullptr;
    PlayerSpikeDeath* spikeDeath = nullptr;

private:
    // The way out to the map saves the progress: into a folder of the run's own.
    TempDataDir data_;
    Engine engine_;
    std::vector<std::pair<int, TouchPhase>> touches_;
    std::optional<Vec2> press_;
};

/// A hazard met running right: the ground before it, and the stretch of x it covers.
struct Hazard {
    const char* name;
    float floorY;  // top of the ground the hero runs on
    float runUpX;  // where a run-up can start
    float from, to;
};

const Hazard kHazards[] = {
    {"spike pit on the block", 8, 111.6f, 115, 118},
    {"spike pit on the mountain top", 19, 134.8f, 141, 144},
    {"blade before the tunnel", 8, 64.6f, 68.65f, 70.35f},
    {"first gap", 5, 36.5f, 40, 43},
    {"second gap", 5, 178.6f, 182, 187},
};

/// Holds right from where the hero stands and jumps `early` units before the hazard; true
/// when the hero stood on the far side within four seconds.
bool JumpOver(LevelRun& run, const Hazard& h, float early) {
    run.Down(kRight);
    bool jumped = false;
    bool across = run.Until(
        [&] {
            if (!jumped && run.Pos().x >= h.from - early) {
                run.Down(kJump);
                jumped = true;
            }
            return run.Pos().x > h.to + 0.5f && run.detector->isGrounded;
        },
        240);
    run.Up(kJump);
    run.Up(kRight);
    run.Frames(2);
    return across;
}

TEST(SugarHillsHazards, EveryHazardCanBeClearedWithARunningJump) {
    for (const Hazard& h : kHazards) {
        SCOPED_TRACE(h.name);
        LevelRun run;
        run.StandAt(h.runUpX, h.floorY);
        int before = run.health->health;
        EXPECT_TRUE(JumpOver(run, h, 1.0f));
        EXPECT_EQ(run.health->health, before);
        EXPECT_NEAR(run.Pos().y, h.floorY + 0.5f, 0.1f) << "did not land on the far side";
    }
}

TEST(SugarHillsHazards, AFallCostsAPointAndTheHeroComesBackWhereItCanTryAgain) {
    for (const Hazard& h : kHazards) {
        SCOPED_TRACE(h.name);
        LevelRun run;
        run.StandAt(h.runUpX, h.floorY);
        int before = run.health->health;
        run.Down(kRight);  // runs straight into it
        ASSERT_TRUE(run.Until([&] { return run.health->health < before; }, 300)) << "no harm";
        run.Up(kRight);
        run.Seconds(3.5f);  // the respawn, and the blinking after it
        EXPECT_EQ(run.health->health, before - 1) << "one point, once";
        EXPECT_TRUE(run.detector->isGrounded);
        EXPECT_NEAR(run.Pos().y, h.floorY + 0.5f, 0.1f) << "not back on the ground it left";
        // At most hanging over the edge, as it may when it walked off.
        EXPECT_LT(run.Pos().x, h.from + 0.375f) << "came back beyond the take-off side";
        EXPECT_GT(run.Pos().x, h.from - 1.5f) << "came back far from where it fell";
        // From where it stands, a standing jump forwards clears the hazard.
        EXPECT_TRUE(JumpOver(run, h, 99));
        EXPECT_EQ(run.health->health, before - 1);
    }
}

TEST(SugarHillsHazards, TheBladeTurnsOnlyWhileItIsOnScreen) {
    LevelRun run;
    Transform& blade = run.world().FindWithTag("Blade")->transform();
    run.Frames(30);  // the hero at the start, the blade far off screen
    EXPECT_EQ(blade.localEulerAngles().z, 0);

    // From the foot of the block before it, the blade is already in view and turning.
    run.StandAt(62.5f, 5);
    float before = blade.localEulerAngles().z;
    run.Frames(60);
    EXPECT_NEAR(blade.localEulerAngles().z - before, 512, 1) << "512 degrees a second";

    run.StandAt(8, 5);  // out of view again: it keeps its angle
    float left = blade.localEulerAngles().z;
    run.Frames(30);
    EXPECT_EQ(blade.localEulerAngles().z, left);
}

// The target stands at the left end of a ledge over the start, off the way to the right.
TEST(SugarHillsHazards, TheWayFromTheStartToTheFirstBlockIsClear) {
    LevelRun run;
    run.Seconds(1.2f);  // the entry wipe
    const int before = run.health->health;
    run.Down(kRight);
    ASSERT_TRUE(run.Until([&] { return run.detector->isRightBlocked; }, 240)) << "at its foot";
    EXPECT_EQ(run.health->health, before) << "nothing on the way costs a point";
}

TEST(SugarHillsHazards, TheTrainingTargetCountsADiveAndShowsItsHitFrame) {
    LevelRun run;
    GameObject* target = run.world().FindPath(nullptr, "/Level/Objects/TrainingTarget");
    ASSERT_NE(target, nullptr);
    auto* training = target->GetComponent<TrainingTarget>();
    auto* sprite = target->GetComponent<SpriteRenderer>();
    ASSERT_EQ(sprite->sprite, training->idleSprite);

    // Up onto the ledge by a jump back left from the first block.
    run.StandAt(14.8f, 6);
    run.Down(kLeft);
    run.Down(kJump);
    ASSERT_TRUE(run.Until([&] { return run.Pos().x < 11.5f; }, 60));
    run.Up(kLeft);
    run.Up(kJump);
    ASSERT_TRUE(run.Until([&] { return run.detector->isGrounded; }, 60));
    EXPECT_NEAR(run.Pos().y, 9.5f, 0.1f) << "on the ledge";
    EXPECT_EQ(training->hits, 0);

    // A jump from the ledge carries the hero over the target; the second press dives.
    run.Frames(10);
    run.Down(kLeft);
    run.Down(kJump);
    ASSERT_TRUE(run.Until([&] { return run.Pos().x < 8.4f; }, 60));
    run.Up(kLeft);
    run.Up(kJump);
    ASSERT_TRUE(run.Until([&] { return run.body->velocity().y < 0; }, 60));
    run.Down(kJump);
    ASSERT_TRUE(run.Until([&] { return training->hits > 0; }, 90)) << "the dive missed";
    EXPECT_EQ(training->hits, 1);
    EXPECT_EQ(sprite->sprite, training->hitSprite);
    run.Up(kJump);
    run.Seconds(0.5f);
    EXPECT_EQ(sprite->sprite, training->idleSprite);
    EXPECT_EQ(run.health->health, 5) << "a dive onto the target costs nothing";
}

GameObject* MainGame(World& world) { return world.Find("MainGame"); }

/// Loses the last point in the first spike pit and waits for the game-over scene.
void DieInTheSpikes(LevelRun& run) {
    run.StandAt(113, 8);
    run.health->health = 0;
    run.Down(kRight);
    ASSERT_TRUE(run.Until([&] { return !run.body->gameObject()->activeSelf(); }, 120))
        << "the hero did not die";
    run.Up(kRight);
    // Two seconds behind the clear picture, then about one second of fade.
    run.Seconds(2.9f);
    EXPECT_EQ(run.world().activeSceneIndex(), kSugarHills) << "left the level too early";
    ASSERT_TRUE(run.Until([&] { return run.world().activeSceneIndex() == kGameOver; }, 30));
}

TEST(SugarHillsHazards, LosingTheLastPointToAHazardEndsInTheGameOverScene) {
    LevelRun run;
    run.Seconds(2);  // the level's music has come in
    Music* music = Music::MusicPlayer;
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->musicAudioSource->clip, music->tracks[0]);
    EXPECT_TRUE(music->musicAudioSource->isPlaying());
    unsigned musicObject = music->gameObject()->id();

    DieInTheSpikes(run);
    if (HasFatalFailure()) return;
    GameObject* tally = MainGame(run.world());
    ASSERT_NE(tally, nullptr) << "the tally did not survive into the game-over scene";
    EXPECT_EQ(tally->GetComponent<GameInfo>()->levelIndex, 1);
    run.Frames(2);
    EXPECT_EQ(Music::MusicPlayer, music);
    EXPECT_EQ(music->gameObject()->id(), musicObject);
    EXPECT_TRUE(music->musicAudioSource->isPlaying()) << "no game-over jingle";
    EXPECT_FLOAT_EQ(music->musicAudioSource->volume, music->gameOverVolume);
}

TEST(SugarHillsHazards, GameOverButtonsRemoveTheTallyAtOnceAndLoadASecondLater) {
    struct Case {
        const char* name;
        Vec2 button;  // viewport point of the button
        int loads;
    };
    const Case cases[] = {
        {"retry", {0.5f, 0.5f}, kSugarHills},
        {"map", {0.5f, 0.28f}, kMap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRun run;
        DieInTheSpikes(run);
        if (HasFatalFailure()) return;
        unsigned oldTally = MainGame(run.world())->id();
        run.Frames(10);
        run.Click(c.button);
        run.Frame();
        EXPECT_EQ(MainGame(run.world()), nullptr) << "the tally was not removed on the press";
        run.Seconds(0.95f);
        EXPECT_EQ(run.world().activeSceneIndex(), kGameOver) << "left before the second was over";
        run.Frames(6);
        ASSERT_EQ(run.world().activeSceneIndex(), c.loads);
        if (c.loads != kSugarHills) continue;
        GameObject* fresh = MainGame(run.world());
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh->id(), oldTally) << "the restarted level kept the old tally";
        run.FindHero();
        EXPECT_EQ(run.health->health, 5);
        run.Seconds(3.5f);  // the jingle fades out, then the level's track comes in
        Music* music = Music::MusicPlayer;
        EXPECT_EQ(music->musicAudioSource->clip, music->tracks[0]);
        EXPECT_FLOAT_EQ(music->musicAudioSource->volume, music->volume);
    }
}

}  // namespace
}  // namespace nb
