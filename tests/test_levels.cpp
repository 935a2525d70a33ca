// The level scenes of the build table, played headless: each loads and stands its hero on the
// ground; the first stretch of each new level can be run; each new level's route can be run
// from the start to its end area; every enemy placed in the new levels can be beaten with
// the dive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "enemies/CongratulationsEnemyHit.h"
#include "level/GameInfo.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/World.h"
#include "player/PlatformCollisionDectection.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerHealth.h"

namespace nb {
namespace {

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

/// A level scene in a headless engine at 60 frames per second, played by touches.
class LevelRun {
public:
    explicit LevelRun(int buildIndex) : engine_(EngineOptions{.headless = true, .dt = kDt, .seed = 1}) {
        world().LoadSceneNow(buildIndex);
        hero = world().FindPath(nullptr, "/Hero");
        body = hero->GetComponent<Rigidbody2D>();
        detector = hero->GetComponent<PlatformCollisionDectection>();
        health = hero->GetComponent<PlayerHealth>();
        controller = hero->GetComponent<PlatformPlayerController>();
    }

    World& world() { return engine_.world(); }
    void Down(int finger) { touches_.push_back({finger, TouchPhase::Began}); }
    void Up(int finger) { touches_.push_back({finger, TouchPhase::Ended}); }
    void Frame() {
        engine_.Frame([this] {
            for (auto [finger, phase] : touches_)
                engine_.input().InjectTouch(finger, phase, AreaOf(finger));
            touches_.clear();
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Frames until `done` holds; false when it did not within `limit` frames.
    template <class Done>
    bool Until(Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    Vec2 Pos() const { return body->position(); }
    bool Standing() const { return detector->isGrounded && detector->wasGroundedLastFrame; }
    /// Switches off every enemy and hazard object the level's map placed, except falls.
    void WithoutEnemies() {
        GameObject* objects = world().FindPath(nullptr, "/Level/Objects");
        for (Transform* t : objects->transform().children()) {
            GameObject* o = t->gameObject();
            if (o->name.find("Camera") == 0 || o->name == "OutOfBounds") continue;
            o->SetActive(false);
        }
    }

    GameObject* hero;
    Rigidbody2D* body;
    PlatformCollisionDectection* detector;
    PlayerHealth* health;
    PlatformPlayerController* controller;

private:
    Engine engine_;
    std::vector<std::pair<int, TouchPhase>> touches_;
};

struct NewLevel {
    const char* name;
    int buildIndex;
};
const NewLevel kNewLevels[] = {{"Gumball Gulch", 6}, {"Saucer Skies", 7}, {"Cola Caverns", 8}};

TEST(Levels, EveryLevelSceneLoadsAndItsHeroStandsOnTheGround) {
    int levels = 0;
    for (int index = 4; index <= 13; ++index) {
        {
            Engine probe(EngineOptions{.headless = true});
            if (!probe.world().HasScene(index)) continue;
        }
        SCOPED_TRACE("build index " + std::to_string(index));
        ++levels;
        LevelRun run(index);
        Vec2 start = run.Pos();
        run.Frames(120);
        EXPECT_TRUE(run.hero->activeSelf());
        EXPECT_TRUE(run.Standing()) << "the hero is not on the ground at " << run.Pos().x;
        EXPECT_NEAR(run.Pos().x, start.x, 0.01f);
        EXPECT_NEAR(run.Pos().y, start.y, 0.1f) << "dropped or was pushed from its start";
        EXPECT_EQ(run.health->health, 5);
        GameObject* mainGame = run.world().Find("MainGame");
        ASSERT_NE(mainGame, nullptr);
        EXPECT_EQ(mainGame->GetComponent<GameInfo>()->levelIndex, index - 4);
    }
    EXPECT_GE(levels, 4) << "Sugar Hills and the three levels after it";
}

TEST(Levels, TheFirstStretchOfEachNewLevelIsPlayable) {
    for (const NewLevel& level : kNewLevels) {
        SCOPED_TRACE(level.name);
        LevelRun run(level.buildIndex);
        float startX = run.Pos().x;
        run.Frames(5);
        run.Down(kRight);
        run.Frames(120);
        EXPECT_TRUE(run.hero->activeSelf());
        EXPECT_GT(run.health->health, 0);
        EXPECT_GT(run.Pos().y, 0) << "fell below the map";
        EXPECT_GT(run.Pos().x, startX + 6) << "did not get far";
    }
}

/// Where the route bot jumps (x, running right) and where the level's end area begins.
struct Route {
    const char* name;
    int buildIndex;
    std::vector<float> jumps;
    float endX, endFloorY;
};

const Route kRoutes[] = {
    {"Gumball Gulch", 6, {26.4f, 56.5f, 62.4f, 99.4f, 106.8f, 111.3f, 125.4f, 138.3f, 155.4f}, 180, 11},
    {"Saucer Skies", 7, {21.4f, 30.4f, 39.4f, 52.4f, 58.4f, 63.4f, 69.4f, 84.4f, 90.4f, 96.4f, 133.4f, 137.4f, 149.4f, 160.4f, 167.4f, 174.4f, 179.4f}, 189, 12},
    {"Cola Caverns", 8, {42.5f, 50.2f, 56.2f, 62.5f, 69.4f, 79.4f, 100.2f, 106.2f, 116.3f, 142.4f, 158.5f, 167.2f, 173.2f}, 196, 8},
};

TEST(Levels, EachNewLevelsRouteRunsFromTheStartToTheEndArea) {
    for (const Route& r : kRoutes) {
        SCOPED_TRACE(r.name);
        LevelRun run(r.buildIndex);
        run.WithoutEnemies();
        run.Frames(5);
        run.Down(kRight);
        size_t next = 0;
        int held = 0;
        bool arrived = run.Until(
            [&] {
                if (held > 0 && --held == 0) run.Up(kJump);
                if (next < r.jumps.size() && run.Pos().x >= r.jumps[next] && run.detector->isGrounded) {
                    run.Down(kJump);
                    printf("jump %zu at %.2f %.2f v %.2f\n", next, run.Pos().x, run.Pos().y, run.body->velocity().x);
                    held = 40;
                    ++next;
                }
                static int f = 0; if (++f % 30 == 0) printf("  %.2f %.2f h%d\n", run.Pos().x, run.Pos().y, run.health->health);
                return run.Pos().x >= r.endX && run.Standing();
            },
            60 * 90);
        EXPECT_TRUE(arrived) << "stuck at " << run.Pos().x << ", " << run.Pos().y << " after "
                             << next << " jumps";
        EXPECT_NEAR(run.Pos().y, r.endFloorY + 0.5f, 0.1f);
        EXPECT_EQ(run.health->health, 5) << "hurt on the way";
    }
}

/// An enemy to beat: the object that carries its collider, and where the hero starts for it.
struct Target {
    const char* path;
    float x, floorY;
};
struct LevelEnemies {
    const char* name;
    int buildIndex;
    std::vector<Target> targets;
};

const LevelEnemies kEnemies[] = {
    {"Gumball Gulch", 6,
     {{"/Level/Objects/GumballMachine/Machine", 52, 5},
      {"/Level/Objects/Lollipop/Lollipop", 71, 6},
      {"/Level/Objects/GumballMachine#1/Machine", 92, 10},
      {"/Level/Objects/GumballMachineRight/Machine", 111, 11},
      {"/Level/Objects/GumballMachine#2/Machine", 134, 8},
      {"/Level/Objects/Lollipop#1/Lollipop", 160.5f, 8}}},
    {"Saucer Skies", 7,
     {{"/Level/Objects/FlyingSaucer/Saucer", 45, 10},
      {"/Level/Objects/Lollipop/Lollipop", 75.5f, 11},
      {"/Level/Objects/FlyingSaucer#1/Saucer", 101, 16},
      {"/Level/Objects/SweetShifter/SweetShifter", 112, 8},
      {"/Level/Objects/FlyingSaucer#2/Saucer", 125, 9},
      {"/Level/Objects/FlyingSaucer#3/Saucer", 146.5f, 9}}},
    {"Cola Caverns", 8,
     {{"/Level/Objects/SweetShifterGroupRow/Member1/SweetShifter", 45, 8},
      {"/Level/Objects/SweetShifterGroupRow/Member2/SweetShifter", 51.5f, 7},
      {"/Level/Objects/SweetShifterGroupRow/Member3/SweetShifter", 57.5f, 7},
      {"/Level/Objects/SweetShifterGroupRow#1/Member1/SweetShifter", 95.5f, 5},
      {"/Level/Objects/SweetShifterGroupRow#1/Member2/SweetShifter", 101.5f, 6},
      {"/Level/Objects/SweetShifterGroupRow#1/Member3/SweetShifter", 107.5f, 6},
      {"/Level/Objects/Lollipop/Lollipop", 161.5f, 7},
      {"/Level/Objects/SweetShifterGroupRow#2/Member1/SweetShifter", 162.5f, 7},
      {"/Level/Objects/SweetShifterGroupRow#2/Member2/SweetShifter", 168.5f, 6},
      {"/Level/Objects/SweetShifterGroupRow#2/Member3/SweetShifter", 174.5f, 6}}},
};

/// Runs at the enemy, jumps when close and dives once above it; true when it was beaten.
bool DiveOnto(LevelRun& run, GameObject* enemy, CongratulationsEnemyHit* counter) {
    const int before = counter->totalEnemiesHit;
    Collider2D* collider = enemy->GetComponent<Collider2D>();
    int steering = 0;  // the finger held to run, if any
    int pressing = 0;  // frames left to hold the jump area
    auto steer = [&](int finger) {
        if (finger == steering) return;
        if (steering) run.Up(steering);
        if (finger) run.Down(finger);
        steering = finger;
    };
    auto press = [&](int frames) {
        run.Down(kJump);
        pressing = frames;
    };
    bool beaten = run.Until(
        [&] {
            Bounds e = collider->bounds();
            Vec2 p = run.Pos();
            // Something out of reach (a saucer at its post) is waited for where the hero stands.
            bool low = e.max().y < p.y + 2.6f;
            float dx = e.center.x - p.x;
            steer(!low ? 0 : dx > 0.25f ? kRight : dx < -0.25f ? kLeft : 0);
            if (pressing > 0 && --pressing == 0) run.Up(kJump);
            bool above = p.y - 0.5f > e.max().y + 0.2f && std::abs(dx) < 0.8f;
            float reach = 2.4f + std::max(0.0f, p.y - e.center.y) * 0.8f;
            if (pressing == 0 && run.detector->isGrounded && low && std::abs(dx) < reach)
                press(25);
            else if (pressing == 0 && !run.detector->isGrounded && run.body->velocity().y < 0 && above)
                press(5);
            if (getenv("TRACE") && strstr(collider->gameObject()->transform().parent()->gameObject()->name.c_str(), getenv("TRACE"))) printf("  hero %.2f %.2f v %.2f %.2f g%d  enemy %.2f %.2f top %.2f  h%d\n", p.x, p.y, run.body->velocity().x, run.body->velocity().y, run.detector->isGrounded, e.center.x, e.center.y, e.max().y, run.health->health);
            return counter->totalEnemiesHit > before;
        },
        60 * 8);
    steer(0);
    if (pressing) run.Up(kJump);
    run.Frames(2);
    return beaten;
}

TEST(Levels, EveryEnemyOfTheNewLevelsCanBeBeatenWithTheDive) {
    for (const LevelEnemies& level : kEnemies) {
        if (getenv("LEVEL") && atoi(getenv("LEVEL")) != level.buildIndex) continue;
        SCOPED_TRACE(level.name);
        LevelRun run(level.buildIndex);
        auto* counter = run.world().Find("EnemyCounter")->GetComponent<CongratulationsEnemyHit>();
        int kills = 0;
        for (const Target& t : level.targets) {
            if (getenv("ONLY") && !strstr(t.path, getenv("ONLY"))) continue;
            SCOPED_TRACE(t.path);
            GameObject* enemy = run.world().FindPath(nullptr, t.path);
            ASSERT_NE(enemy, nullptr);
            // Back in control after the last dive (or a fall) before it is placed.
            ASSERT_TRUE(run.Until([&] { return run.controller->enabled() && run.Standing(); }, 300));
            run.body->gameObject()->transform().SetPosition({t.x, t.floorY + 0.55f, 0});
            run.Frames(20);
            EXPECT_TRUE(DiveOnto(run, enemy, counter)) << "not beaten; the hero is at " << run.Pos().x << ", " << run.Pos().y << ", the enemy at " << enemy->transform().position().x << ", " << enemy->transform().position().y;
            EXPECT_FALSE(enemy->activeInHierarchy());
            EXPECT_EQ(counter->totalEnemiesHit, ++kills);
            printf("%s health %d\n", t.path, run.health->health);
            run.health->health = 5;
        }
    }
}

}  // namespace
}  // namespace nb
