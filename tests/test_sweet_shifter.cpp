// The sweet shifter: turning at ledges and walls, pausing, jumping low and high on its own
// timer, and its group's alternating jump waves.
#include <algorithm>
#include <string>
#include <vector>

#include "EnemySceneFixture.h"
#include "HeroEnemyFixture.h"
#include "common/Random.h"
#include "enemies/SweetShifterGroup.h"

namespace nb::test {
namespace {

// Runs sweet shifters over floors built from blocks and checks their turns, jump timing and group
// waves frame by frame. Durations are frame counts multiplied by kDt, so kDt has to equal the step
// the fixtures run at. Walker supplies an enemy whose own jump timer stays out of the way, while
// the group fixture steps the world through Run, which notes when each member takes off. The tests
// near the end load the prefabs instead and bring in the hero, who is moved by touches.
constexpr float kDt = 0.02f;
constexpr float kGroundY = 0.375f;  // resting height on a floor whose top is at 0

class SweetShifterTest : public EnemySceneFixture {
protected:
    /// A lone one that does not jump on its own within the test.
    SweetShifterMover* Walker(Vec2 at) {
        SweetShifterMover* m = MakeSweetShifter(at);
        // 1000 seconds are 50000 frames, far more than a test here runs.
        m->jumpTime = 1000;
        return m;
    }
    void WalkRight(SweetShifterMover* m) {
        // The flag and the push are set together so that both point right. Left alone, one sets
        // off to the left, which the cases without `startRight` rely on.
        m->isMoveingRight = true;
        m->forceToAdd = {m->maxMoveForce, 0};
    }
    bool OnFloor(const SweetShifterMover* m) const {
        // False in both directions: when it has risen in a jump as well as when it has dropped.
        return std::abs(Position(m).y - kGroundY) < 0.05f;
    }
};

TEST_F(SweetShifterTest, TurnsAtLedgesAndWallsButWalkingRightSlowlyItWalksOffALedge) {
    struct Case {
        const char* what;
        bool walls;
        float speed;
        bool startRight;
        // False where it is expected to walk off the edge instead.
        bool turns;
    } const cases[] = {
        {"ledge, walking left fast", false, 2, false, true},
        {"ledge, walking left slowly", false, 0.8f, false, true},
        {"ledge, walking right fast", false, 2, true, true},
        {"ledge, walking right slowly", false, 0.8f, true, false},
        {"wall, walking left slowly", true, 0.8f, false, true},
        {"wall, walking right slowly", true, 0.8f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the blocks and the enemy of the case before, which would otherwise stand in this
        // one.
        world.Clear();
        Block({0, -0.5f}, {8, 1});  // top from x = -4 to 4
        if (c.walls) {
            Block({-3.5f, 1.5f}, {1, 3});  // faces at x = -3 and 3
            Block({3.5f, 1.5f}, {1, 3});
        }
        SweetShifterMover* m = Walker({0, kGroundY});
        m->maxMoveSpeed = c.speed;
        Frame();
        if (c.startRight) WalkRight(m);
        const bool towardRight = c.startRight;
        // Stops at whichever comes first, the turn or the loss of the floor. The limit is the time
        // to cross all 8 units of floor at the case's speed, about 200 frames at speed 2 and 500
        // at 0.8, although it starts in the middle.
        int frames = FramesUntil([&] { return m->isMoveingRight != towardRight || !OnFloor(m); },
                                 static_cast<int>(8 / c.speed / kDt));
        ASSERT_LT(frames, static_cast<int>(8 / c.speed / kDt)) << "it reached neither";
        EXPECT_EQ(OnFloor(m), c.turns);
        if (!c.turns) {
            // 60 frames are 1.2 seconds, enough to drop clearly below the edge.
            Frames(60);
            EXPECT_LT(Position(m).y, -0.5f) << "it fell";
            continue;
        }
        // Probes reach 0.28 beyond the sides toward walls; at a ledge the outer one leaves the
        // floor first.
        const float end = Position(m).x;
        const float halfWidth = m->colliderBody->bounds().extents.x;
        // With a half width of 0.375 the turn comes at about 3 - 0.375 - 0.28 = 2.345 before a
        // wall and 4 - 0.375 = 3.625 at a ledge. The absolute value lets one formula serve both
        // sides.
        EXPECT_NEAR(std::abs(end), c.walls ? 3 - halfWidth - 0.28f : 4 - halfWidth, 0.05f);
        EXPECT_TRUE(m->isWaiting) << "a pause starts with every turn";
        EXPECT_TRUE(Approx(Velocity(m), {0, 0}));
        // Two seconds take in the pause and the way back. After a pause of half a second the slow
        // one still has 1.5 seconds, or about 1.2 units at speed 0.8.
        Frames(100);
        EXPECT_TRUE(OnFloor(m));
        EXPECT_GT(std::abs(Position(m).x - end), 1) << "it walked back";
    }
}

TEST_F(SweetShifterTest, StandsStillForTheWaitTimeAfterATurn) {
    Block({0, -0.5f}, {8, 1});
    SweetShifterMover* m = Walker({0, kGroundY});
    FramesUntil([&] { return m->isWaiting; });
    ASSERT_TRUE(m->isWaiting);
    EXPECT_TRUE(m->isPaused);
    EXPECT_TRUE(m->animator->GetBool("isWaiting"));
    // Taken at the start of the pause, to show below that it has not moved by the end of it.
    const float x = Position(m).x;
    int frames = FramesUntil([&] { return !m->isWaiting; });
    EXPECT_NEAR(frames * kDt, m->waitTime, kDt + 1e-4f);
    EXPECT_FLOAT_EQ(Position(m).x, x);
    EXPECT_FALSE(m->isPaused);
    EXPECT_FALSE(m->animator->GetBool("isWaiting"));
    Frames(10);
    // It turned at the left ledge, so it has to leave to the right.
    EXPECT_GT(Position(m).x, x + 0.2f);
}

TEST_F(SweetShifterTest, EverySwitchPlusOneJumpsTheHighOne) {
    struct Case {
        // The number of low jumps before each high one: 0 gives only high jumps, 2 gives low, low,
        // high and then starts over.
        int switchAfter;
        std::string pattern;  // L low, H high
    } const cases[] = {{0, "HHHHHH"}, {1, "LHLHLH"}, {2, "LLHLLH"}, {3, "LLLHLL"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switchAfter);
        world.Clear();
        Block({0, -0.5f}, {20, 1});
        SweetShifterMover* m = Walker({0, kGroundY});
        m->JumpForceSwithch = c.switchAfter;
        Frames(3);
        std::string jumps;
        for (size_t i = 0; i < c.pattern.size(); ++i) {
            // Called again without waiting for a landing, so the pattern depends on the number of
            // calls alone. Each call sets the velocity outright, which is why the exact
            // comparisons below hold even in mid-air.
            m->Jump();
            const Vec2 v = Velocity(m);
            EXPECT_EQ(v.x, 0);
            // Any other speed becomes '?', which no pattern contains, so the comparison of the
            // strings fails.
            jumps += v.y == m->JumpForceHigh ? 'H' : v.y == m->JumpForceLow ? 'L' : '?';
        }
        EXPECT_EQ(jumps, c.pattern);
    }
}

TEST_F(SweetShifterTest, JumpsStraightUpAndLands) {
    Block({0, -0.5f}, {20, 1});
    SweetShifterMover* m = Walker({0, kGroundY});
    Frames(20);
    m->Jump();
    const float x = Position(m).x;
    // Jump clears the ground flag at once, while `jumped` is checked only after the next frame.
    EXPECT_FALSE(m->isGrounded);
    Frame();
    EXPECT_TRUE(m->jumped);
    int frames = FramesUntil([&] { return m->isGrounded; });
    // More than 0.4 seconds in the air, so the moment after take-off is not mistaken for a
    // landing.
    EXPECT_GT(frames, 20);
    EXPECT_FALSE(m->jumped);
    EXPECT_NEAR(Position(m).x, x, 1e-4f) << "no sideways drift in the air";
    EXPECT_TRUE(m->animator->GetBool("isRunning"));
    EXPECT_FALSE(m->animator->GetBool("isJumping"));
}

TEST_F(SweetShifterTest, GroundedOnlyOnceAtRestExactly) {
    Block({0, -0.5f}, {20, 1});
    SweetShifterMover* m = Walker({0, kGroundY});
    Frames(5);  // settled on the floor
    auto* body = m->GetComponent<Rigidbody2D>();
    // The flag is cleared by hand and Update called directly, without a physics step between, so
    // Update sees exactly the velocity set here. Even 0.001 sideways is enough to keep it from
    // counting as grounded.
    m->isGrounded = false;
    body->SetVelocity({0.001f, 0});
    m->Update();
    EXPECT_FALSE(m->isGrounded) << "still sliding";
    body->SetVelocity({0, 0});
    m->Update();
    EXPECT_TRUE(m->isGrounded);
    EXPECT_TRUE(m->animator->GetBool("isRunning"));
}

TEST_F(SweetShifterTest, ALoneOneCountsOnlyGroundTimeAndRestartsItsTimerAfterAPause) {
    Block({0, -0.5f}, {40, 1});
    Block({-6.5f, 1.5f}, {1, 3});  // a wall face at x = -6
    SweetShifterMover* m = MakeSweetShifter({0, kGroundY});
    m->jumpTime = 1;
    m->waitTime = 0.5f;
    // Record when each jump leaves the ground and when it lands.
    std::vector<int> takeOffs, landings;
    bool wasJumped = false, wasGrounded = false;
    // -1 means that no pause has ended yet.
    int pauseEnd = -1;
    bool waiting = false;
    for (int f = 0; f < 400; ++f) {
        Frame();
        // Flags are compared with those of the frame before, so each jump and each landing is
        // noted once, on the frame where it begins.
        if (m->jumped && !wasJumped) takeOffs.push_back(f);
        if (m->isGrounded && !wasGrounded) landings.push_back(f);
        if (waiting && !m->isWaiting) pauseEnd = f;
        wasJumped = m->jumped;
        wasGrounded = m->isGrounded;
        waiting = m->isWaiting;
        // Ends at the first take-off after a pause, which makes the last entry of `takeOffs` the
        // jump measured against `pauseEnd` below.
        if (pauseEnd >= 0 && takeOffs.back() > pauseEnd) break;
    }
    ASSERT_GE(takeOffs.size(), 3u);
    ASSERT_GE(pauseEnd, 0) << "it turned at the wall";
    // Between two jumps the timer runs for jumpTime seconds of ground time only.
    auto landedBefore = [&](int f) {
        // The latest landing at or before f: upper_bound finds the first one after f, and prev
        // steps back from it. With landings at 3, 80 and 160, frame 130 gives 80. A landing must
        // already have happened by f.
        return *std::prev(std::upper_bound(landings.begin(), landings.end(), f));
    };
    // Measured from the landing and not from the jump before: about 50 frames on the ground, with
    // the time in the air left out.
    EXPECT_NEAR((takeOffs[1] - landedBefore(takeOffs[1])) * kDt, 1, 2 * kDt);
    // After the pause it starts again from 0.
    EXPECT_NEAR((takeOffs.back() - pauseEnd) * kDt, 1, 2 * kDt);
}

class SweetShifterGroupTest : public SweetShifterTest {
protected:
    /// Three members on a long floor, far from ledges and walls.
    void MakeGroup(unsigned long long seed) {
        Block({0, -0.5f}, {60, 1});
        GameObject* g = Object("Group", {0, 0, 0});
        group = g->AddComponent<SweetShifterGroup>();
        // In frames, a wave is due after 30, and its members follow each other by 10 forward or 20
        // in reverse. The two gaps differ so that a test can tell which one was used.
        group->JumpTime = 0.6f;
        group->ForwardJumpSeperation = 0.2f;
        group->ReverseJumpSeperation = 0.4f;
        for (float x : {0.f, 2.f, 4.f})
            members.push_back(MakeSweetShifter({x, kGroundY}, &g->transform(), false));
        // Draws the number ahead of the group to learn which way its first wave will run, then
        // seeds again so that the group gets the same number. This holds only as long as the
        // group's choice is the first draw after the second seeding.
        Random::Seed(seed);
        firstReverse = Random::Range(0, 2) == 1;
        Random::Seed(seed);
        world.Activate({g});
        // Sized by the number of members, so this has to come after they are made. It also drops
        // the records of an earlier group.
        takeOffs.assign(members.size(), {});
        wasJumped.assign(members.size(), false);
    }
    /// Runs frames, noting the frame at which each member leaves the ground.
    void Run(int frames, const std::function<void(int)>& each = {}) {
        // `frame` carries on from one call to the next, so take-offs from several calls can be
        // compared. The callback runs after they are noted, so it can already find a take-off of
        // its own frame.
        for (int i = 0; i < frames; ++i, ++frame) {
            Frame();
            for (size_t k = 0; k < members.size(); ++k) {
                if (members[k]->jumped && !wasJumped[k]) takeOffs[k].push_back(frame);
                wasJumped[k] = members[k]->jumped;
            }
            if (each) each(frame);
        }
    }
    /// Members in the order they took off in wave `n`.
    std::vector<int> Order(size_t n) const {
        // Pairs of frame and member sort by frame first: take-offs at 45, 35 and 25 give the order
        // 2, 1, 0. A member without a jump n is left out, so the result comes out shorter than a
        // full wave.
        std::vector<std::pair<int, int>> at;
        for (size_t k = 0; k < members.size(); ++k)
            if (takeOffs[k].size() > n) at.push_back({takeOffs[k][n], static_cast<int>(k)});
        std::sort(at.begin(), at.end());
        std::vector<int> order;
        for (auto [f, k] : at) order.push_back(k);
        return order;
    }

    SweetShifterGroup* group = nullptr;
    std::vector<SweetShifterMover*> members;
    // takeOffs[k][n] is the frame at which member k left the ground for jump n, both counted from
    // 0.
    std::vector<std::vector<int>> takeOffs;
    std::vector<bool> wasJumped;
    bool firstReverse = false;
    int frame = 0;
};

TEST_F(SweetShifterGroupTest, WavesAlternateTheirOrderWithTheirOwnSeparations) {
    for (unsigned long long seed : {1ull, 2ull, 3ull, 4ull}) {
        SCOPED_TRACE(seed);
        world.Clear();
        // MakeGroup appends to this list, and after the clearing its pointers belong to members of
        // the old world.
        members.clear();
        frame = 0;
        MakeGroup(seed);
        Run(1);
        for (SweetShifterMover* m : members) {
            EXPECT_FALSE(m->jumpBySelf);
            EXPECT_EQ(m->parent, group);
        }
        EXPECT_EQ(group->sweetShifters,
                  std::vector<Ref<SweetShifterMover>>(members.begin(), members.end()));
        Run(400);
        ASSERT_GE(takeOffs[0].size(), 3u);
        const std::vector<int> forward{0, 1, 2}, reverse{2, 1, 0};
        for (size_t wave = 0; wave < 3; ++wave) {
            // Odd waves flip the first direction. If the first wave is reversed, wave 0 gives
            // true, wave 1 false and wave 2 true again.
            const bool rev = firstReverse != (wave % 2 == 1);
            EXPECT_EQ(Order(wave), rev ? reverse : forward) << "wave " << wave;
            const std::vector<int> order = Order(wave);
            for (size_t i = 1; i < order.size(); ++i)
                EXPECT_NEAR((takeOffs[order[i]][wave] - takeOffs[order[i - 1]][wave]) * kDt,
                            rev ? 0.4f : 0.2f, kDt + 1e-4f);
        }
    }
}

TEST_F(SweetShifterGroupTest, MembersAreHeldDuringAWaveAndWalkOnOnceAllHaveLanded) {
    MakeGroup(7);
    bool allHeldAtTakeOff = true, heldAfterAllLanded = false;
    int lastLanding = -1, released = -1;
    Run(300, [&](int f) {
        bool anyJumped = false, allGrounded = true, allFree = true;
        for (SweetShifterMover* m : members) {
            // One member in the air is enough for the first flag, while the other two need every
            // member.
            anyJumped |= m->jumped;
            allGrounded &= m->isGrounded;
            allFree &= !m->isPaused;
        }
        for (size_t k = 0; k < members.size(); ++k)
            if (!takeOffs[k].empty() && takeOffs[k][0] == f)
                allHeldAtTakeOff &= members[k]->isPaused;
        // One take-off each limits this to the stretch after the last jump of the first wave and
        // before the second wave begins.
        if (takeOffs[0].size() == 1 && takeOffs[1].size() == 1 && takeOffs[2].size() == 1) {
            if (allGrounded && lastLanding < 0) lastLanding = f;
            // Follows the landing check, so a release counts only once all have landed. The line
            // after it then needs at least one frame in which all are down and some are still
            // paused.
            if (lastLanding >= 0 && allFree && released < 0) released = f;
            if (lastLanding >= 0 && released < 0 && !anyJumped) heldAfterAllLanded = true;
        }
    });
    EXPECT_TRUE(allHeldAtTakeOff);
    ASSERT_GE(lastLanding, 0);
    ASSERT_GE(released, 0);
    EXPECT_TRUE(heldAfterAllLanded);
    EXPECT_LE(released - lastLanding, 3) << "released within a couple of frames";
}

TEST_F(SweetShifterGroupTest, MembersBeatenMidWaveAreSkippedAndCountAsLanded) {
    MakeGroup(5);
    // The order of the first wave by index; the middle member is second either way.
    const int first = firstReverse ? 2 : 0, second = 1, third = firstReverse ? 0 : 2;
    bool killed = false;
    Run(300, [&](int) {
        // The first is in the air, the second still waits for its turn.
        if (!killed && !takeOffs[first].empty()) {
            members[first]->GetComponent<SweetShifterHurt>()->HurtEnemy();
            members[second]->GetComponent<SweetShifterHurt>()->HurtEnemy();
            killed = true;
        }
    });
    ASSERT_TRUE(killed);
    EXPECT_TRUE(takeOffs[second].empty());
    ASSERT_GE(takeOffs[third].size(), 2u) << "the group went on with the next wave";
    // The third follows the first by a single separation, 0.2 seconds forward or 0.4 in reverse.
    // Waiting for the beaten one's turn as well would double that.
    EXPECT_NEAR((takeOffs[third][0] - takeOffs[first][0]) * kDt, firstReverse ? 0.4f : 0.2f,
                kDt + 1e-4f)
        << "the skipped member costs no time";
    EXPECT_EQ(counter->totalEnemiesHit, 2);
}

TEST_F(SweetShifterGroupTest, AGroupOfBeatenMembersRunsEmptyWavesEveryJumpTime) {
    MakeGroup(3);
    Run(1);
    for (SweetShifterMover* m : members) m->GetComponent<SweetShifterHurt>()->HurtEnemy();
    std::vector<int> resets;
    float last = group->jumpCount;
    Run(200, [&](int f) {
        // The count only falls when it is set back, so each drop marks the start of another wave.
        if (group->jumpCount < last) resets.push_back(f);
        last = group->jumpCount;
    });
    ASSERT_GE(resets.size(), 3u);
    // The allowed period runs from 0.60 to 0.68 seconds, or 30 to 34 frames: the count itself plus
    // a few frames to get through a wave without jumpers.
    for (size_t i = 1; i < resets.size(); ++i)
        EXPECT_NEAR((resets[i] - resets[i - 1]) * kDt, 0.6f + 2 * kDt, 2 * kDt);
}

TEST_F(SweetShifterGroupTest, OneMembersTurnPausesTheOthersAndRestartsTheGroundCount) {
    MakeGroup(9);
    Block({-1.5f, 1.5f}, {1, 3});  // a wall face 0.625 left of the first member
    std::vector<int> waitStart(members.size(), -1), waitEnd(members.size(), -1);
    std::vector<float> pausedAt(members.size());
    float countDuringPause = 0;
    bool stoodStill = true;
    Run(60, [&](int f) {
        for (size_t k = 0; k < members.size(); ++k) {
            // The place is stored before `waitStart` is set two lines on. In the other order this
            // condition would never hold, and the check for standing still would compare with 0.
            if (members[k]->isWaiting && waitStart[k] < 0) pausedAt[k] = Position(members[k]).x;
            if (members[k]->isWaiting) stoodStill &= Position(members[k]).x == pausedAt[k];
            if (members[k]->isWaiting && waitStart[k] < 0) waitStart[k] = f;
            if (!members[k]->isWaiting && waitStart[k] >= 0 && waitEnd[k] < 0) waitEnd[k] = f;
        }
        if (members[0]->isWaiting) countDuringPause = std::max(countDuringPause, group->jumpCount);
    });
    ASSERT_GE(waitStart[0], 0) << "the first member turned at the wall";
    // At most one step can have been added since the count was last set back.
    EXPECT_LE(countDuringPause, kDt + 1e-6f) << "the ground count starts again every frame";
    EXPECT_TRUE(stoodStill) << "every member stands still while it pauses";
    for (size_t k = 0; k < members.size(); ++k) {
        // Only the first member is near the wall, so the same start frame for the others shows
        // that its turn stopped them.
        EXPECT_EQ(waitStart[k], waitStart[0]) << "member " << k;
        EXPECT_NEAR((waitEnd[k] - waitStart[k]) * kDt, 0.5f, kDt + 1e-4f) << "member " << k;
    }
    // The run of 60 frames is twice what a wave needs to fall due, so a count that went on through
    // the pause would show up as a take-off.
    EXPECT_TRUE(std::all_of(takeOffs.begin(), takeOffs.end(), [](const std::vector<int>& t) {
        return t.empty();
    })) << "no wave while the group pauses";
}

class SweetShifterBeatenTest : public SweetShifterTest {};

TEST_F(SweetShifterBeatenTest, ABeatenOneStaysOffWhenSwitchedOnAgainUntilItsFlagIsCleared) {
    Block({0, -0.5f}, {40, 1});
    SweetShifterMover* beaten = MakeSweetShifter({0, kGroundY});
    SweetShifterMover* alive = MakeSweetShifter({6, kGroundY});
    Frames(5);
    // Kept from before the blow, to compare with where the burst appears.
    const Vec2 at = Position(beaten);
    beaten->GetComponent<SweetShifterHurt>()->HurtEnemy();
    EXPECT_TRUE(beaten->beenKilled);
    EXPECT_EQ(burst->particleCount(), 8);
    EXPECT_EQ(burst->transform().position().xy(), at);
    EXPECT_TRUE(deathSource->isPlaying());
    EXPECT_EQ(counter->totalEnemiesHit, 1);
    // The live one goes through the same switching as a control: only the one with the flag set
    // may switch itself off again.
    for (SweetShifterMover* m : {beaten, alive}) {
        m->gameObject()->SetActive(false);
        m->gameObject()->SetActive(true);
    }
    EXPECT_FALSE(beaten->gameObject()->activeSelf());
    EXPECT_TRUE(alive->gameObject()->activeSelf());
    // The title screen's demo reset clears the flag and switches it on.
    beaten->beenKilled = false;
    beaten->gameObject()->SetActive(true);
    EXPECT_TRUE(beaten->gameObject()->activeSelf());
}

TEST_F(SweetShifterBeatenTest, SwitchedOffMidPauseItWalksAndJumpsAgainWhenSwitchedOn) {
    Block({0, -0.5f}, {8, 1});
    SweetShifterMover* m = MakeSweetShifter({0, kGroundY});
    m->jumpTime = 0.5f;
    FramesUntil([&] { return m->isWaiting; });
    ASSERT_TRUE(m->isWaiting);
    m->gameObject()->SetActive(false);
    m->gameObject()->SetActive(true);
    // Checked before another frame runs, so switching it off and on must itself have ended the
    // pause.
    EXPECT_FALSE(m->isWaiting);
    EXPECT_FALSE(m->isPaused);
    const float x = Position(m).x;
    Frames(10);
    EXPECT_NE(Position(m).x, x) << "walking again";
    // More than 0 frames shows that it was not already jumping. Its timer needs about 25 frames,
    // well within the limit of 100.
    EXPECT_GT(FramesUntil([&] { return m->jumped; }, 100), 0);
    EXPECT_TRUE(m->jumped) << "its own timer runs again";
}

TEST_F(SweetShifterGroupTest, SwitchedOffAndOnTheGroupStartsItsWavesAnew) {
    MakeGroup(11);
    Run(100);
    GameObject* g = group->gameObject();
    g->SetActive(false);
    EXPECT_TRUE(group->hasBeenDisabled);
    g->SetActive(true);
    EXPECT_FALSE(group->hasBeenDisabled);
    // A second collecting on being switched on would have made it six.
    EXPECT_EQ(group->sweetShifters.size(), 3u) << "members are collected only once";
    const size_t before = takeOffs[0].size();
    Run(200);
    EXPECT_GT(takeOffs[0].size(), before);
}

// The prefabs with the real hero.
class SweetShifterHeroTest : public HeroEnemyFixture {
protected:
    SweetShifterMover* Mover(GameObject* root, const char* path) {
        return world.FindPath(root, path)->GetComponent<SweetShifterMover>();
    }
};

TEST_F(SweetShifterHeroTest, ALoneOneHopsLowLowHighOnItsOwnAndItsTouchHurts) {
    SweetShifterMover* m = Mover(Spawn("prefabs/SweetShifter.json", {6, 0}), "SweetShifter");
    std::string jumps;
    bool was = false;
    FramesUntil(
        [&] {
            // The count is back at 0 after a high jump and above that after a low one, so it tells
            // the two apart without reading the speed.
            if (m->jumped && !was) jumps += m->JumpForceCount == 0 ? 'H' : 'L';
            was = m->jumped;
            return jumps.size() == 3;
        },
        600);
    EXPECT_EQ(jumps, "LLH");
    EXPECT_TRUE(m->animator->IsInState("jump") || m->animator->IsInState("run"));
    const int before = health->health;
    m->gameObject()->transform().SetPosition({heroPosition().x, 0.4f, 0});
    // Transform and body are moved to the same place, so the two agree when the next frame runs.
    m->GetComponent<Rigidbody2D>()->SetPosition({heroPosition().x, 0.4f});
    ASSERT_LT(FramesUntil([&] { return health->health < before; }, 30), 30);
    // Touching the hero costs the hero health but does not use up the enemy.
    EXPECT_TRUE(m->gameObject()->activeSelf());
}

TEST_F(SweetShifterHeroTest, TheGroupPrefabHoldsThreeMembersOnAStaircaseThatJumpInWaves) {
    // Three one-way steps, as the members' layout expects them.
    for (Vec2 step : {Vec2{10, 2}, Vec2{14, 5}, Vec2{10, 8}})
        Block({step.x, step.y - 0.2f}, {3, 0.4f}, "OneWay");
    // The blocks are 0.4 thick and centred 0.2 below the given heights, so their tops lie at 2, 5
    // and 8. The first and third span x from 8.5 to 11.5, the second from 12.5 to 15.5.
    GameObject* root = Spawn("prefabs/SweetShifterGroup.json", {10, 2});
    auto* group = root->GetComponent<SweetShifterGroup>();
    Frame();
    ASSERT_EQ(group->sweetShifters.size(), 3u);
    for (const char* member :
         {"Member1/SweetShifter", "Member2/SweetShifter", "Member3/SweetShifter"}) {
        SweetShifterMover* m = Mover(root, member);
        EXPECT_FALSE(m->jumpBySelf);
        EXPECT_EQ(m->parent, group);
    }
    EXPECT_EQ(group->sweetShifters[1], Mover(root, "Member2/SweetShifter"));
    int waves = 0;
    bool held = false;
    FramesUntil(
        [&] {
            bool all = true;
            for (SweetShifterMover* m : group->sweetShifters) all &= m->isPaused;
            // Counts the change to all paused; `held` keeps one long hold from being counted on
            // every frame.
            if (all && !held) ++waves;
            held = all;
            return waves == 3;
        },
        1200);
    EXPECT_EQ(waves, 3);
    // The lowest step is at 2, so a member that had dropped to the ground would be well below 1.
    for (SweetShifterMover* m : group->sweetShifters)
        EXPECT_GT(m->transform().position().y, 1) << "every member is still on its step";
}

TEST_F(SweetShifterHeroTest, TheHerosDiveBeatsOne) {
    SweetShifterMover* m = Mover(Spawn("prefabs/SweetShifter.json", {2.5f, 0}), "SweetShifter");
    // Its own hops are put off for 100 seconds, so it neither jumps at the hero nor moves out from
    // under the dive.
    m->jumpTime = 100;
    m->maxMoveSpeed = 0;  // it stays where the hero lands
    Frames(5);
    Touch(1, TouchPhase::Began, kJumpArea);
    Frame();
    // The jump finger lifts and the second finger goes down on the same frame, so the hero steers
    // right while already in the air.
    Touch(1, TouchPhase::Ended, kJumpArea);
    Touch(2, TouchPhase::Began, kRightButton);
    ASSERT_LT(
        FramesUntil([&] { return heroPosition().x > m->transform().position().x - 0.3f; }, 200),
        200);
    Touch(2, TouchPhase::Ended, kRightButton);
    // The second press waits until the hero is falling; pressed in the air, it starts the dive.
    FramesUntil([&] { return body->velocity().y < 0; }, 100);
    Touch(1, TouchPhase::Began, kJumpArea);
    Frame();
    Touch(1, TouchPhase::Ended, kJumpArea);
    // Checked before the wait for the kill, so a press that did not become a dive is told apart
    // from a dive that missed.
    ASSERT_EQ(state->playerAction, PlayerAction::Attack);
    ASSERT_LT(FramesUntil([&] { return !m->gameObject()->activeSelf(); }, 100), 100);
    EXPECT_TRUE(m->beenKilled);
    EXPECT_EQ(counter->totalEnemiesHit, 1);
}

}  // namespace
}  // namespace nb::test
