// The level scenes of the build table, played headless: each loads and stands its hero on the
// ground; in each level after Sugar Hills the first stretch can be run, the route leads from
// the start to the end area and the side paths to their ends, and every enemy can be reached
// and beaten with the dive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "enemies/CongratulationsEnemyHit.h"
#include "level/GameInfo.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Replay.h"
#include "platform/World.h"
#include "player/PlatformCollisionDectection.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerHealth.h"
#include "worldmap/WorldMapLevelEnterScreenWipe.h"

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
    explicit LevelRun(int buildIndex)
        : engine_(EngineOptions{.headless = true, .dt = kDt, .seed = 1}) {
        world().LoadSceneNow(buildIndex);
        hero = world().FindPath(nullptr, "/Hero");
        body = hero->GetComponent<Rigidbody2D>();
        detector = hero->GetComponent<PlatformCollisionDectection>();
        controller = hero->GetComponent<PlatformPlayerController>();
        health = hero->GetComponent<PlayerHealth>();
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
    /// Plays replay lines (frames counted from this call) for `frames` frames.
    void Play(const std::string& lines, int frames) {
        Replay replay = Replay::Parse(lines, "scenario");
        for (int i = 0; i < frames; ++i)
            engine_.Frame([&] { replay.Apply(world(), engine_.input(), i); });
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
    /// Puts the hero on the ground whose top is at `floorY` once it is back in control after
    /// a dive or a fall.
    void PlaceHero(float x, float floorY) {
        ASSERT_TRUE(Until([&] { return controller->enabled() && Standing(); }, 300));
        hero->transform().SetPosition({x, floorY + 0.55f, 0});
        Frames(20);
    }
    /// Switches off everything the map placed but the falls, the camera areas and the switch
    /// blocks (which are the level's shape).
    void WithoutEnemies() {
        GameObject* objects = world().FindPath(nullptr, "/Level/Objects");
        for (Transform* t : objects->transform().children()) {
            GameObject* o = t->gameObject();
            if (o->name != "OutOfBounds" && o->name != "SwitchBlock" &&
                o->name.rfind("Camera", 0) != 0)
                o->SetActive(false);
        }
    }

    GameObject* hero;
    Rigidbody2D* body;
    PlatformCollisionDectection* detector;
    PlatformPlayerController* controller;
    PlayerHealth* health;

private:
    Engine engine_;
    std::vector<std::pair<int, TouchPhase>> touches_;
};

bool HasScene(int buildIndex) {
    Engine probe(EngineOptions{.headless = true});
    return probe.world().HasScene(buildIndex);
}

TEST(Levels, EveryLevelSceneLoadsAndItsHeroStandsOnTheGround) {
    int levels = 0;
    for (int index = 4; index <= 13; ++index) {  // the ten levels' build indices
        if (!HasScene(index)) continue;
        SCOPED_TRACE("build index " + std::to_string(index));
        ++levels;
        LevelRun run(index);
        Vec2 start = run.Pos();
        // The level opens with the entry wipe, which is gone half a second later.
        GameObject* wipe = run.world().FindPath(nullptr, "/EnterWipe/Wipe");
        ASSERT_NE(wipe, nullptr);
        EXPECT_TRUE(wipe->GetComponent<WorldMapLevelEnterScreenWipe>());
        run.Frames(40);
        EXPECT_FALSE(wipe->activeSelf());
        run.Frames(80);
        // The tutorial holds the hero still while its guide greets it.
        EXPECT_TRUE(run.Until([&] { return run.controller->enabled(); }, 20 * 60));
        run.Frames(2);
        EXPECT_TRUE(run.hero->activeSelf());
        EXPECT_TRUE(run.Standing()) << "not on the ground at " << run.Pos().x;
        EXPECT_NEAR(run.Pos().x, start.x, 0.01f);
        EXPECT_NEAR(run.Pos().y, start.y, 0.1f) << "dropped or was pushed from its start";
        EXPECT_EQ(run.health->health, 5);
        GameObject* mainGame = run.world().Find("MainGame");
        ASSERT_NE(mainGame, nullptr);
        EXPECT_EQ(mainGame->GetComponent<GameInfo>()->levelIndex, index - 4);
    }
    EXPECT_GE(levels, 4) << "Sugar Hills and the three levels after it";
}

struct NewLevel {
    const char* name;
    int buildIndex;
};
const NewLevel kNewLevels[] = {{"Gumball Gulch", 6}, {"Saucer Skies", 7}, {"Cola Caverns", 8}};

TEST(Levels, TheFirstStretchOfEachNewLevelIsPlayable) {
    for (const NewLevel& level : kNewLevels) {
        SCOPED_TRACE(level.name);
        LevelRun run(level.buildIndex);
        float startX = run.Pos().x;
        run.Play("5 down 1 0.8 0.1\n", 5 + 120);  // holds right for two seconds
        EXPECT_TRUE(run.hero->activeSelf());
        EXPECT_GT(run.health->health, 0);
        EXPECT_GT(run.Pos().y, 0) << "fell below the map";
        EXPECT_GT(run.Pos().x, startX + 6) << "did not get far";
    }
}

/// A way through a level as a player runs it: from a start (the level's own when `from.x` is
/// 0) on the ground at `from.y`, legs of running one way and jumping from the ground on
/// reaching `jumpX`, the next leg starting on landing; it arrives when standing beyond `end.x`
/// on the floor at `end.y`.
struct Leg {
    int finger;  // kRight or kLeft
    float jumpX;
};
struct Route {
    const char* name;
    int buildIndex;
    Vec2 from;
    std::vector<Leg> legs;
    Vec2 end;
};

std::vector<Leg> Running(int finger, std::initializer_list<float> jumps) {
    std::vector<Leg> legs;
    for (float x : jumps) legs.push_back({finger, x});
    return legs;
}

const Route kRoutes[] = {
    {"Gumball Gulch",
     6,
     {},
     Running(kRight,
             {26.4f, 56.5f, 62.4f, 99.4f, 106.8f, 111.3f, 125.4f, 138.3f, 155.4f, 174.9f, 177.9f}),
     {182, 11}},  // a jump bumps the switch that opens the gate, the next hops the switch behind
    {"Gumball Gulch: the ledge above the start",
     6,
     {16, 11},
     Running(kLeft, {15.5f, 12.3f, 7.3f}),
     {4.5f, 19}},
    {"Gumball Gulch: the high route over the mesa and the gap",
     6,
     {84, 10},
     Running(kRight, {86.5f, 90.4f, 99.4f}),
     {105, 8}},
    {"Gumball Gulch: the hidden ledge over the last machine",
     6,
     {121, 8},
     Running(kRight, {122.3f, 130.4f}),
     {134, 14}},
    {"Saucer Skies",
     7,
     {},
     Running(kRight, {21.4f, 30.4f, 39.4f, 52.4f, 58.4f, 63.4f, 69.4f, 84.4f, 90.4f, 96.4f, 133.4f,
                      137.4f, 149.4f, 160.4f, 167.4f, 174.4f, 179.4f}),
     {189, 12}},
    {"Saucer Skies: the cloud ledge",
     7,
     {33.5f, 11},
     Running(kRight, {34.2f, 37.4f, 42.4f}),
     {46, 20}},
    {"Saucer Skies: the lower island and back",
     7,
     {62, 11},
     Running(kRight, {70.4f, 72.3f}),
     {74, 11}},
    {"Saucer Skies: the sky ledge", 7, {101, 16}, Running(kRight, {104.5f, 107.4f}), {110, 22}},
    {"Cola Caverns",
     8,
     {},
     Running(kRight, {42.5f, 50.2f, 56.2f, 62.5f, 69.4f, 79.4f, 100.2f, 106.2f, 116.3f, 142.4f,
                      158.5f, 167.2f, 173.2f}),
     {196, 8}},
    {"Cola Caverns: the pocket above the start",
     8,
     {18, 6},
     Running(kLeft, {17.2f, 13.3f, 8.3f}),
     {6, 15}},
    {"Cola Caverns: the high path",
     8,
     {119, 8},
     {{kLeft, 118.3f}, {kRight, 115.6f}, {kRight, 120.4f}},
     {124, 17}},
};

TEST(Levels, EachNewLevelsRoutesLeadWhereTheyShould) {
    for (const Route& r : kRoutes) {
        SCOPED_TRACE(r.name);
        LevelRun run(r.buildIndex);
        run.WithoutEnemies();  // the geometry alone: every gap, step and spike strip
        if (r.from.x != 0) run.PlaceHero(r.from.x, r.from.y);
        run.Frames(5);
        const int finalFinger = r.legs.back().finger;
        size_t leg = 0;
        int held = 0, finger = 0;                // frames the jump is still held: full jumps
        bool jumping = false, inTheAir = false;  // the leg's jump: pressed, off the ground
        auto passed = [&](float x, int towards) {
            return towards == kRight ? run.Pos().x >= x : run.Pos().x <= x;
        };
        bool arrived = run.Until(
            [&] {
                if (held > 0 && --held == 0) run.Up(kJump);
                if (jumping && !run.detector->isGrounded) inTheAir = true;
                // Landed (not just brushing a one-way platform on the way up through it).
                if (inTheAir && run.Standing() && run.body->velocity().y <= 0) {
                    jumping = inTheAir = false;
                    ++leg;
                    if (held > 0) run.Up(kJump);
                    held = 0;
                }
                int want = leg < r.legs.size() ? r.legs[leg].finger : finalFinger;
                if (want != finger) {
                    if (finger) run.Up(finger);
                    run.Down(want);
                    finger = want;
                }
                if (leg < r.legs.size() && !jumping && run.detector->isGrounded &&
                    passed(r.legs[leg].jumpX, want)) {
                    run.Down(kJump);
                    held = 40;
                    jumping = true;
                }
                return leg >= r.legs.size() && passed(r.end.x, finalFinger) && run.Standing() &&
                       std::abs(run.Pos().y - (r.end.y + 0.5f)) < 0.1f;
            },
            60 * 90);
        EXPECT_TRUE(arrived) << "stuck at " << run.Pos().x << ", " << run.Pos().y << " on leg "
                             << leg;
        EXPECT_EQ(run.health->health, 5) << "hurt on the way";
    }
}

/// The highest ground beside each outer wall of a level, and the way to the wall from it.
struct OuterWall {
    const char* name;
    int buildIndex;
    Vec2 from;  // x on the ground whose top is at y
    int finger;
};
const OuterWall kOuterWalls[] = {
    {"Sugar Hills, left", 5, {3, 5}, kLeft},
    {"Sugar Hills, right", 5, {196.5f, 5}, kRight},
    {"Gumball Gulch, from the ledge above the start", 6, {3, 19}, kLeft},
    {"Gumball Gulch, right", 6, {189.5f, 11}, kRight},
    {"Saucer Skies, left", 7, {3, 10}, kLeft},
    {"Saucer Skies, right", 7, {196.5f, 12}, kRight},
    {"Cola Caverns, left", 8, {3, 6}, kLeft},
    {"Cola Caverns, right", 8, {204.5f, 8}, kRight},
    {"Fizzy Lake, left", 9, {3, 8}, kLeft},
    {"Fizzy Lake, right", 9, {136.5f, 8}, kRight},
};

// Running and jumping at a level's outer wall from the highest ground beside it never
// takes the hero over it, out of the level where no fall ends.
TEST(Levels, NoJumpClearsALevelsOuterWalls) {
    for (const OuterWall& w : kOuterWalls) {
        SCOPED_TRACE(w.name);
        LevelRun run(w.buildIndex);
        run.WithoutEnemies();
        run.PlaceHero(w.from.x, w.from.y);
        run.Down(w.finger);
        float farthest = 0;
        for (int frame = 0; frame < 60 * 6; ++frame) {
            if (frame % 50 == 0) run.Down(kJump);
            if (frame % 50 == 30) run.Up(kJump);
            run.Frame();
            farthest = std::max(farthest, std::abs(run.Pos().x - w.from.x));
        }
        EXPECT_LT(farthest, 2.5f) << "over the wall, at " << run.Pos().x << ", " << run.Pos().y;
        EXPECT_EQ(run.health->health, 5) << "fell out of the level";
    }
}

/// An enemy: the object that carries its collider, and the ground where the hero starts for it.
struct Target {
    const char* path;
    float x, floorY;
};
struct LevelEnemies {
    const char* name;
    int buildIndex;
    std::vector<Target> targets;  // every enemy the level counts, in the order of the route
};

const LevelEnemies kEnemies[] = {
    {"Gumball Gulch",
     6,
     {{"/Level/Objects/GumballMachine/Machine", 52, 5},
      {"/Level/Objects/Lollipop/Lollipop", 71, 6},
      {"/Level/Objects/GumballMachine#1/Machine", 92, 10},
      {"/Level/Objects/GumballMachineRight/Machine", 111, 11},  // from behind, off the platform
      {"/Level/Objects/GumballMachine#2/Machine", 134, 8},
      {"/Level/Objects/Lollipop#1/Lollipop", 160.5f, 8},
      {"/Level/Objects/GumballMachine#3/Machine", 183, 11}}},  // behind the switch gate
    {"Saucer Skies",
     7,
     {{"/Level/Objects/FlyingSaucer/Saucer", 45, 10},
      {"/Level/Objects/Lollipop/Lollipop", 75.5f, 11},
      {"/Level/Objects/FlyingSaucer#1/Saucer", 101, 16},
      {"/Level/Objects/SweetShifter/SweetShifter", 112, 8},
      {"/Level/Objects/FlyingSaucer#2/Saucer", 125, 9},
      {"/Level/Objects/FlyingSaucer#3/Saucer", 146.5f, 9}}},
    {"Cola Caverns",
     8,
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

/// Plays as a player would: runs at the enemy (waiting where it stands while the enemy is out
/// of a jump's reach, as a saucer at its post), jumps when close, steers over it and dives.
/// True when the kill counter counted it.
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
            bool reachable = e.max().y < p.y + 2.6f;
            float dx = e.center.x - p.x;
            steer(!reachable ? 0 : dx > 0.25f ? kRight : dx < -0.25f ? kLeft : 0);
            if (pressing > 0 && --pressing == 0) run.Up(kJump);
            if (pressing > 0) return counter->totalEnemiesHit > before;
            // From higher ground the jump starts farther out.
            float reach = 2.4f + std::max(0.0f, p.y - e.center.y) * 0.8f;
            bool above = p.y - 0.5f > e.max().y + 0.2f && std::abs(dx) < 0.8f;
            if (run.detector->isGrounded && reachable && std::abs(dx) < reach)
                press(25);  // a full jump
            else if (!run.detector->isGrounded && run.body->velocity().y < 0 && above)
                press(5);  // the second press dives
            return counter->totalEnemiesHit > before;
        },
        60 * 8);
    steer(0);
    if (pressing) run.Up(kJump);
    run.Frames(2);
    return beaten;
}

TEST(Levels, EveryEnemyOfTheNewLevelsCanBeReachedAndBeatenWithTheDive) {
    for (const LevelEnemies& level : kEnemies) {
        SCOPED_TRACE(level.name);
        LevelRun run(level.buildIndex);
        auto* counter = run.world().Find("EnemyCounter")->GetComponent<CongratulationsEnemyHit>();
        auto* info = run.world().Find("MainGame")->GetComponent<GameInfo>();
        EXPECT_EQ(info->totalMobCount, static_cast<int>(level.targets.size()))
            << "the table does not list every enemy the level counts";
        int kills = 0;
        for (const Target& t : level.targets) {
            SCOPED_TRACE(t.path);
            GameObject* enemy = run.world().FindPath(nullptr, t.path);
            ASSERT_NE(enemy, nullptr);
            run.PlaceHero(t.x, t.floorY);
            if (HasFatalFailure()) return;
            EXPECT_TRUE(DiveOnto(run, enemy, counter))
                << "not beaten; the hero is at " << run.Pos().x << ", " << run.Pos().y;
            EXPECT_FALSE(enemy->activeInHierarchy()) << "still there after its kill";
            EXPECT_EQ(counter->totalEnemiesHit, ++kills);
            run.health->health = 5;  // each enemy on its own: no game over on the way
        }
    }
}

}  // namespace
}  // namespace nb
