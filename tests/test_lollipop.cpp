// The lollipop: chasing the hero along the ground, stopping at ledges and walls, the attack
// with its clip events, and its death.
#include <cmath>

#include "EnemySceneFixture.h"
#include "HeroEnemyFixture.h"
#include "common/Time.h"

namespace nb::test {
namespace {

// Shared scene for the lollipop tests. Walking fills `floor` and `hero`, so a test can move the
// hero afterwards and watch the next decision. The constructor only writes the attack controller
// file; a test that needs its clip events must load it into the animator itself.
class LollipopTest : public EnemySceneFixture {
protected:
    LollipopTest() {
        // The attack clip raises its three events, then the state machine goes back to idle.
        attackController = assets.Write("lollipop.controller.json", R"({
          "parameters": {"Run": "trigger", "Idle": "trigger", "Attack": "trigger"},
          "default": "idle",
          "states": {"idle": {}, "run": {},
                     "attack": {"clip": {"frames": [[null, 1.2]],
                                "events": [[0.1, "Charging"], [0.6, "Pop"], [1.0, "FinishedAttack"]]}}},
          "transitions": [
            {"from": "any", "to": "attack", "conditions": [["Attack"]]},
            {"from": "attack", "to": "idle", "exitTime": true}]})");
    }

    /// A lollipop on a long floor, first walking left after a hero far away.
    Lollipop* Walking(Vec2 at = {0, 0.5f}) {
        // The floor's top is at y = 0 and it runs from x = -20 to 20, so a lollipop at height 0.5
        // starts at ground level with room to walk.
        floor = Block({0, -0.5f}, {40, 1});
        // 30 units to the left at the same height is far out of attack reach, so the walk is to
        // the left. The hero stands beyond the floor's end, which does not matter for a mere
        // target.
        hero = Target({at.x - 30, at.y});
        Lollipop* l = MakeLollipop(at, hero);
        Frames(60);  // up to speed and settled on the floor
        return l;
    }

    // Sets the transform directly; the lollipop reacts only in a later frame, so run at least one
    // before checking.
    void MoveHero(Vec2 to) { hero->transform().SetPosition(Vec3(to)); }
    // A trigger raised while walking in can still be set. Clearing all three makes sure that what
    // is read after the next frame was decided in that frame.
    void ResetTriggers(Lollipop* l) {
        for (const char* t : {"Run", "Idle", "Attack"}) l->animator->ResetTrigger(t);
    }
    bool Trigger(Lollipop* l, const char* name) { return l->animator->GetBool(name); }

    std::string attackController;
    GameObject* floor = nullptr;
    GameObject* hero = nullptr;
};

// The cases lie on both sides of the limits: 2.9 units sideways attacks but 3.2 walks, 3 units up
// attacks but 4 does not, and at 4 units up a hero 0.5 to the side is waited for while one 2 to
// the side is chased.
TEST_F(LollipopTest, TheHerosPlaceDecidesBetweenAttackingStandingAndWalking) {
    enum class Does { Attack, Stand, WalkLeft, WalkRight };
    struct Case {
        Vec2 offset;
        Does does;
    } const cases[] = {
        // Within reach and at most 3 units above or below: attack.
        {{2, 0}, Does::Attack},
        {{-2.9f, 3}, Does::Attack},
        {{0, -2}, Does::Attack},
        // Nearly straight above or below, out of reach: stand and wait.
        {{0.5f, 4}, Does::Stand},
        {{-0.9f, -5}, Does::Stand},
        // Otherwise walk toward it, however far it is.
        {{2, 4}, Does::WalkRight},
        {{-3.2f, 0}, Does::WalkLeft},
        {{3.2f, 0}, Does::WalkRight},
        {{-50, 0}, Does::WalkLeft},
        {{200, 0.5f}, Does::WalkRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hero at " << c.offset.x << ", " << c.offset.y);
        // Each case gets a fresh world, so no floor, hero or attack is left from the one before.
        // Walking then sets `floor` and `hero` anew, as the old pointers must not be used any
        // more.
        world.Clear();
        Lollipop* l = Walking();
        // Needed for the checks below: only a lollipop already moving left can show that an attack
        // keeps the velocity and that standing clears it.
        ASSERT_LT(Velocity(l).x, -1);
        ResetTriggers(l);
        MoveHero(Position(l) + c.offset);
        if (c.offset.y == 3) {  // exactly 3 units above, in the arithmetic of the decision
            // Adding 3 to a rounded height and subtracting again can miss 3 by a rounding step,
            // which would put the hero just out of reach. The loops move h one float at a time,
            // down while the difference is too big and then up while it is too small. With y =
            // 0.5, h = 3.5 and neither loop runs.
            float y = Position(l).y, h = y + 3;
            while (std::fabs(h - y) > 3) h = std::nextafter(h, y);
            while (std::fabs(h - y) < 3) h = std::nextafter(h, h + 1);
            ASSERT_EQ(std::fabs(h - y), 3.0f);
            hero->transform().SetPosition({hero->transform().position().x, h, 0});
        }
        // Exactly one frame, so that the flags and triggers below show a single decision.
        Frame();
        EXPECT_EQ(l->doingAttack, c.does == Does::Attack);
        EXPECT_EQ(l->attacking, c.does == Does::Attack);
        EXPECT_EQ(Trigger(l, "Attack"), c.does == Does::Attack);
        EXPECT_EQ(Trigger(l, "Idle"), c.does == Does::Stand);
        EXPECT_EQ(Trigger(l, "Run"), c.does == Does::WalkLeft || c.does == Does::WalkRight);
        switch (c.does) {
            case Does::Attack:
                EXPECT_LT(Velocity(l).x, -1) << "an attack keeps the velocity";
                break;
            case Does::Stand:
                // Both must be zero: a force left in `forceToAdd` could set it moving again in
                // spite of the cleared velocity.
                EXPECT_TRUE(Approx(Velocity(l), {0, 0}));
                EXPECT_TRUE(Approx(l->forceToAdd, {0, 0}));
                break;
            case Does::WalkLeft:
                EXPECT_FALSE(l->isMoveingRight);
                EXPECT_LT(Velocity(l).x, -1);
                break;
            case Does::WalkRight:
                // Direction and scale change in the deciding frame, but the body is still moving
                // left faster than 1 unit per second. The force needs the three further frames to
                // turn that around.
                EXPECT_TRUE(l->isMoveingRight);
                EXPECT_EQ(l->transform().localScale(), l->rightScale);
                Frames(3);
                EXPECT_GT(Velocity(l).x, 0.5f);
                break;
        }
    }
}

TEST_F(LollipopTest, AHeroExactlyLevelHorizontallyCountsAsLyingToTheRight) {
    Lollipop* l = Walking();
    l->maxDistance = 0;  // so that a hero straight above is chased rather than waited for
    // With speed or force left over, the lollipop would move sideways during the frame and the
    // hero would no longer be at exactly the same x, which the assertion below requires.
    l->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    l->forceToAdd = {0, 0};
    MoveHero(Position(l) + Vec2{0, 10});
    Frame();
    ASSERT_EQ(hero->transform().position().x, l->transform().position().x);
    EXPECT_TRUE(l->isMoveingRight);
    EXPECT_EQ(l->transform().localScale(), l->rightScale);
    // Turned left by hand first, so that the scale found afterwards can only come from
    // FinishedAttack, which must settle the tie to the right just as the walking decision does.
    l->transform().SetLocalScale(l->leftScale);
    l->FinishedAttack();
    EXPECT_EQ(l->transform().localScale(), l->rightScale);
}

// Builds its own short floor instead of using Walking, since the lollipop has to reach both ends
// of it.
TEST_F(LollipopTest, StopsAtALedgeAndWalksAwayWhenTheHeroPassesToTheOtherSide) {
    Block({0, -0.5f}, {8, 1});  // x from -4 to 4
    hero = Target({-20, 0.5f});
    Lollipop* l = MakeLollipop({0, 0.5f}, hero);
    // Three seconds at 0.02 per frame, enough to walk the 4 units to the left end and stop.
    Frames(150);
    EXPECT_TRUE(l->foundEdge);
    EXPECT_FALSE(l->foundWall);
    EXPECT_EQ(l->edgeDirection, Vec3(-1, 0, 0));
    EXPECT_TRUE(Trigger(l, "Idle"));
    const float brink = Position(l).x;
    EXPECT_LT(brink, -3.4f);
    Frames(100);
    EXPECT_FLOAT_EQ(Position(l).x, brink) << "it waits at the brink";
    EXPECT_NEAR(Position(l).y, 0.5f, 0.05f);

    // The hero passes to the right: it turns and is pushed away from the ledge at once.
    MoveHero({20, 0.5f});
    // The first frame only turns it and sets the force; the gain in position is checked after the
    // second. `foundEdge` is still true here, so the flag alone must not hold it back when the
    // hero is on the safe side.
    Frame();
    EXPECT_TRUE(l->isMoveingRight);
    EXPECT_TRUE(l->foundEdge) << "the outer probe is still past the brink";
    EXPECT_TRUE(Approx(l->forceToAdd, {l->maxMoveForce, 0}));
    Frame();
    EXPECT_GT(Position(l).x, brink);
    // Six seconds to cross the whole floor. The right end then stops it in the same way, with
    // `edgeDirection` mirrored from -1 to 1.
    Frames(300);
    EXPECT_EQ(l->edgeDirection, Vec3(1, 0, 0));
    EXPECT_GT(Position(l).x, 3.4f);
    EXPECT_NEAR(Position(l).y, 0.5f, 0.05f) << "it never walks off";
}

TEST_F(LollipopTest, StopsBeforeAWallAndWalksAwayFromIt) {
    Block({0, -0.5f}, {40, 1});
    Block({-5.5f, 1.5f}, {1, 3});  // face at x = -5
    hero = Target({-20, 0.5f});
    Lollipop* l = MakeLollipop({0, 0.5f}, hero);
    l->edgeDirection = {1, 0, 0};  // a ledge seen on the right earlier must not push it on
    Frames(200);
    // A wall sets `foundEdge` as well; `foundWall` is what tells it from a ledge, where only the
    // first is set.
    EXPECT_TRUE(l->foundEdge);
    EXPECT_TRUE(l->foundWall);
    const float stop = Position(l).x;
    // That is x = -2.825, so it stops well short of the wall's face instead of pushing against it.
    EXPECT_NEAR(stop, -5 + 1.8f + 0.375f, 0.1f);
    Frames(50);
    EXPECT_FLOAT_EQ(Position(l).x, stop);

    MoveHero({20, 0.5f});
    Frames(30);
    EXPECT_FALSE(l->foundWall);
    EXPECT_GT(Position(l).x, stop + 0.5f);
}

TEST_F(LollipopTest, ASlopedFloorStopsItLikeALedgeButKeepsTheEdgeDirection) {
    // About 0.7 units over the 20 of length, so the surface at x = 0 is near 0.35 and the lollipop
    // starts 0.55 above that.
    const float rise = 20 * std::tan(2 * 3.14159265f / 180);
    Polygon({{-10, 0}, {10, 0}, {10, rise}});  // a gentle slope up to the right
    hero = Target({-30, 0.5f});
    Lollipop* l = MakeLollipop({0, rise / 2 + 0.55f}, hero);
    // The hero is on the left, so a real ledge on the way would store -1. The 1 set here must
    // survive, which shows that a slope leaves the direction alone.
    l->edgeDirection = {1, 0, 0};
    // Checked in each frame rather than at the end, so even one frame of walking fails.
    for (int i = 0; i < 50; ++i) {
        Frame();
        ASSERT_TRUE(l->foundEdge);
        ASSERT_TRUE(Approx(Velocity(l), {0, 0}));
    }
    EXPECT_FALSE(l->foundWall);
    EXPECT_EQ(l->edgeDirection, Vec3(1, 0, 0));
    EXPECT_TRUE(Trigger(l, "Idle"));
}

// Adds the controller with the clip events, so that Charging, Pop and FinishedAttack are called at
// their times during an attack.
class LollipopAttackTest : public LollipopTest {
protected:
    // Returns a lollipop in the first frame of its attack, still moving left. The controller is
    // swapped and the animator restarted while the hero is far away, so the Attack trigger raised
    // in the last frame already meets the new state machine.
    Lollipop* Attacking() {
        Lollipop* l = Walking();
        l->animator->controller = AnimatorController::Load(attackController);
        l->animator->SetEnabled(false);
        l->animator->SetEnabled(true);
        MoveHero(Position(l) + Vec2{-2, 0});
        Frame();
        return l;
    }
    ParticleSystem* HeadBurst(Lollipop* l) { return l->lollipopHeadParticleSystem; }
};

TEST_F(LollipopAttackTest, TheAttackTakesThreeSecondsWhateverTheHeroDoes) {
    Lollipop* l = Attacking();
    ASSERT_TRUE(l->doingAttack);
    const Vec3 scale = l->transform().localScale();
    // Moved only after the attack has begun. A walking decision made too early would now turn
    // `isMoveingRight` to true, which the check further down would catch.
    MoveHero(Position(l) + Vec2{30, 0});  // far to the right
    // No walking force while it attacks: only the body's drag slows it.
    const float speed = -Velocity(l).x;
    Frames(25);
    EXPECT_GT(-Velocity(l).x, 0);
    EXPECT_LT(-Velocity(l).x, speed / 2);
    // The 25 frames already run belong to the attack too. Three seconds are 150 frames, so about
    // 125 should remain, and the tolerance allows one frame more or less.
    int frames = 25 + FramesUntil([&] { return !l->doingAttack; }, 400);
    EXPECT_NEAR(frames * 0.02f, 3, 0.03f);
    EXPECT_FALSE(l->attacking);
    EXPECT_FALSE(l->isMoveingRight) << "no walking step decided during the attack";
    // The clip raises FinishedAttack at 1.0 second, long before the attack ends at three: it only
    // turns the lollipop, and walking still has to wait.
    EXPECT_NE(l->transform().localScale(), scale) << "FinishedAttack faced the hero";
    EXPECT_EQ(l->transform().localScale(), l->rightScale);
    Frames(20);
    EXPECT_TRUE(l->isMoveingRight);
    EXPECT_GT(Velocity(l).x, 1);
}

TEST_F(LollipopAttackTest, TheClipChargesThenPopsTheHeadAtTheSpawnPointOnce) {
    Lollipop* l = Attacking();
    AudioSource* sounds = l->lollipopAudioSource;
    // An odd pitch set beforehand, so that the 1 found below proves that charging resets it.
    sounds->SetPitch(1.7f);
    FramesUntil([&] { return sounds->isPlaying(); }, 30);
    EXPECT_TRUE(sounds->isPlaying()) << "charging";
    EXPECT_FLOAT_EQ(sounds->pitch, 1);
    EXPECT_EQ(HeadBurst(l)->particleCount(), 0);
    FramesUntil([&] { return HeadBurst(l)->particleCount() > 0; }, 60);
    EXPECT_EQ(HeadBurst(l)->particleCount(), 50);
    EXPECT_EQ(HeadBurst(l)->transform().position().xy(), l->spawnPoint->position().xy());
    // The pop comes 0.6 seconds into the attack, so two more seconds end at about 2.6. No second
    // attack can have started by then, and any further particles would come from a repeated pop.
    Frames(100);
    EXPECT_EQ(HeadBurst(l)->particleCount(), 50) << "one pop per attack";
}

TEST_F(LollipopAttackTest, SwitchedOffDuringItsAttackItCanAttackAgainAtOnce) {
    Lollipop* l = Attacking();
    Frames(10);
    l->gameObject()->SetActive(false);
    EXPECT_FALSE(l->doingAttack);
    EXPECT_FALSE(l->attacking);
    EXPECT_FALSE(l->foundEdge);
    // A coroutine surviving the switch-off could end the next attack too early.
    EXPECT_FALSE(l->HasRunningCoroutines());
    l->gameObject()->SetActive(true);
    Frame();
    EXPECT_TRUE(l->doingAttack) << "the hero is still within reach";
    int frames = FramesUntil([&] { return !l->doingAttack; }, 400);
    // The first attack had already run for over 0.2 seconds. Had its time counted on, this one
    // would end that much sooner, well outside the tolerance.
    EXPECT_NEAR(frames * 0.02f, 3, 0.05f) << "a fresh three seconds";
}

class LollipopDeathTest : public LollipopTest {};

TEST_F(LollipopDeathTest, OneHitBurstsCountsTheKillAndSwitchesItOff) {
    Lollipop* l = Walking();
    const Vec2 at = Position(l);
    // Called directly, without a hero. The checks up to the kill count follow with no frame in
    // between, so all of these effects must happen within the call.
    l->GetComponent<LollipopDeath>()->HurtEnemy();
    EXPECT_TRUE(l->beenKilled);
    EXPECT_FALSE(l->gameObject()->activeSelf());
    EXPECT_EQ(burst->particleCount(), 12);
    EXPECT_EQ(burst->transform().position().xy(), at);
    EXPECT_TRUE(deathSource->isPlaying());
    EXPECT_EQ(counter->totalEnemiesHit, 1);
    EXPECT_EQ(gameInfo->currentMobCount, 1);
    Frames(10);
    EXPECT_GT(burst->particleCount(), 0) << "the burst outlives the lollipop";
}

TEST_F(LollipopDeathTest, ABeatenLollipopStaysOffWhenSwitchedOnAgainAndAnotherComesBack) {
    floor = Block({0, -0.5f}, {40, 1});
    hero = Target({-30, 0.5f});
    GameObject* section = Object("Section", {0, 0, 0});
    Lollipop* beaten = MakeLollipop({0, 0.5f}, hero, &section->transform());
    Lollipop* alive = MakeLollipop({6, 0.5f}, hero, &section->transform());
    world.Activate({section});
    Frames(5);
    beaten->GetComponent<LollipopDeath>()->HurtEnemy();
    // Switches the parent off and on first, then each lollipop itself. The beaten one must switch
    // itself off again both times, and the living one must start afresh.
    for (GameObject* o : {section, beaten->gameObject(), alive->gameObject()}) {
        o->SetActive(false);
        o->SetActive(true);
    }
    EXPECT_FALSE(beaten->gameObject()->activeSelf());
    EXPECT_TRUE(alive->gameObject()->activeInHierarchy());
    Frames(20);
    EXPECT_LT(Velocity(alive).x, -1) << "back to walking after the hero";
    // Coming back on and going off again must not count the same kill twice.
    EXPECT_EQ(counter->totalEnemiesHit, 1);
}

// The prefab with the real hero: its touch hurts, the hero's dive beats it.
class LollipopHeroTest : public HeroEnemyFixture {
protected:
    // The prefab's root is only a holder; the component sits on its child named Lollipop.
    Lollipop* SpawnLollipop(float x) {
        GameObject* root = Spawn("prefabs/Lollipop.json", {x, 0});
        return world.FindPath(root, "Lollipop")->GetComponent<Lollipop>();
    }
    /// Jumps toward `target` and dives once above it.
    void DiveOnto(const Component* target) {
        // Finger 1 jumps and finger 2 runs right. The jump finger is lifted after one frame, as
        // the dive needs a new press in the air, while finger 2 keeps running.
        Touch(1, TouchPhase::Began, kJumpArea);
        Touch(2, TouchPhase::Began, kRightButton);
        Frame();
        Touch(1, TouchPhase::Ended, kJumpArea);
        // Waits until the hero is falling and at most 0.2 units short of the target's x. A result
        // of 200 means the limit ran out. A failed assertion leaves only this helper, and the
        // calling test goes on.
        ASSERT_LT(FramesUntil(
                      [&] {
                          return body->velocity().y < 0 &&
                                 heroPosition().x > target->transform().position().x - 0.2f;
                      },
                      200),
                  200);
        Touch(2, TouchPhase::Ended, kRightButton);
        Touch(1, TouchPhase::Began, kJumpArea);
        Frame();
        Touch(1, TouchPhase::Ended, kJumpArea);
        ASSERT_EQ(state->playerAction, PlayerAction::Attack);
    }
};

TEST_F(LollipopHeroTest, ItWalksUpToTheHeroAndItsTouchHurts) {
    Lollipop* l = SpawnLollipop(6);
    EXPECT_EQ(l->player, &hero->transform());
    const int before = health->health;
    ASSERT_LT(FramesUntil([&] { return l->doingAttack; }, 200), 200);
    // Measured in the frame the attack starts, before the hero moves.
    EXPECT_NEAR(l->transform().position().x - heroPosition().x, 2.5f, 0.2f);
    EXPECT_TRUE(l->animator->IsInState("attack"));
    // The hero walks into it.
    Touch(1, TouchPhase::Began, kRightButton);
    ASSERT_LT(FramesUntil([&] { return health->health < before; }, 100), 100);
    // The wait ends at the first loss of health, so this checks that one touch costs exactly one
    // point.
    EXPECT_EQ(health->health, before - 1);
    EXPECT_TRUE(l->gameObject()->activeSelf());
}

TEST_F(LollipopHeroTest, TheHerosDiveBeatsItAndTheKillIsCounted) {
    Lollipop* l = SpawnLollipop(3.5f);
    Frames(5);
    const int before = health->health;
    DiveOnto(l);
    ASSERT_LT(FramesUntil([&] { return !l->gameObject()->activeSelf(); }, 100), 100);
    EXPECT_TRUE(l->beenKilled);
    EXPECT_EQ(counter->totalEnemiesHit, 1);
    EXPECT_EQ(counter->gameInfo->currentMobCount, 1);
    EXPECT_EQ(health->health, before);
    auto* death = l->GetComponent<LollipopDeath>();
    EXPECT_GT(death->lollipopParticleSystem->particleCount(), 0);
    EXPECT_TRUE(death->enemyAudioSource->isPlaying());
    // The lollipop's own object is off by now, so the burst must not hang below it or it would
    // vanish too.
    EXPECT_TRUE(death->lollipopParticleSystem->gameObject()->activeInHierarchy());
}

TEST_F(LollipopHeroTest, ItsAnimationRunsWhileItWalksAndRestsAtALedgeWithoutFlicker) {
    Block({12, 4.5f}, {4, 1});  // a ledge high above the hero, top at 5 from x = 10 to 14
    GameObject* root = Spawn("prefabs/Lollipop.json", {12, 5});
    Lollipop* l = world.FindPath(root, "Lollipop")->GetComponent<Lollipop>();
    Frames(20);
    EXPECT_TRUE(l->animator->IsInState("run"));
    ASSERT_LT(FramesUntil([&] { return l->foundEdge; }, 200), 200);
    // Idle has to hold for 60 frames in a row; a single frame back in the run state, with the hero
    // still out of reach below, would be the flicker.
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(l->animator->IsInState("idle")) << "frame " << i;
        Frame();
    }
    EXPECT_GT(l->transform().position().y, 5) << "still on the ledge";
}

}  // namespace
}  // namespace nb::test
