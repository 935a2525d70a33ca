// Touches that hurt the hero: knock-back, loss of control, the health bar, invincibility and
// the death that follows a touch with no health left.
#include "HeroLevelFixture.h"
#include "platform/Asset.h"

namespace nb::test {
namespace {

// Each test puts an enemy 0.7 units beside the hero and runs one frame to let it hit. A further
// touch normally counts only after the invincibility has ended, so tests that need several hits
// call Recover between them.
class PlayerDamageTest : public HeroLevelFixture {
protected:
    /// Something hurtful appears right beside the hero (`side` -1 left, 1 right).
    GameObject* TouchFrom(float side) { return Enemy(heroPosition() + Vec2{0.7f * side, 0}); }

    /// Removes what touched the hero and lets the invincibility run out.
    void Recover(GameObject* toucher) {
        // The toucher must go before the wait: left in place, it would hurt the hero again as soon
        // as the hit box comes back.
        world.DestroyImmediate(toucher);
        Seconds(invincible->invincebleTime + 0.1f);
    }
};

TEST_F(PlayerDamageTest, TwoTouchesInOneFrameCostOnePoint) {
    HeroOnFloor();
    GameObject* a = TouchFrom(1);
    GameObject* b = TouchFrom(-1);
    Frame();
    EXPECT_EQ(health->health, 4);
    Frames(5);
    EXPECT_EQ(health->health, 4);
    world.DestroyImmediate(a);
    world.DestroyImmediate(b);
}

TEST_F(PlayerDamageTest, KnockBackAwayFromTheTouchHigherInAJumpAndStraightUpOnABoat) {
    Block({0, -0.5f}, {40, 1});
    // Spans x = 27 to 33, clear of the main floor that ends at 20, so at x = 30 the hero stands on
    // the boat alone.
    Block({30, -0.5f}, {6, 1})->tag = "Boat";
    SpawnHero({0, 0.5f});
    struct Case {
        const char* name;
        float side;
        bool jumped;
        float x;  // where the hero stands
        // Sideways it is -15 * side, or 0 on a boat; upwards it is 6, or 20 with the jumped flag
        // set.
        Vec2 velocity;
    };
    const Case cases[] = {
        {"ground, touched from the right", 1, false, 0, {-15, 6}},
        {"ground, touched from the left", -1, false, 0, {15, 6}},
        {"in a jump", 1, true, 0, {-15, 20}},
        {"on a boat", -1, false, 30, {0, 6}},
        {"jumping on a boat", 1, true, 30, {0, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        body->SetPosition({c.x, 0.5f});
        // The hero is teleported between floors, and the sensor knows a boat only on the second
        // grounded frame, so the touch must wait.
        Frames(3);
        // Set by hand while the hero still stands on the ground: the flag alone selects the higher
        // knock-back.
        controller->jumped = c.jumped;
        GameObject* toucher = TouchFrom(c.side);
        Frame();
        EXPECT_TRUE(Approx(body->velocity(), c.velocity))
            << body->velocity().x << ", " << body->velocity().y;
        EXPECT_EQ(state->playerAction, PlayerAction::Hurt);
        Recover(toucher);
        controller->jumped = false;
        health->health = 5;
    }
}

TEST_F(PlayerDamageTest, HurtTakesControlForAFifthOfASecondThenBlinksInvincible) {
    HeroOnFloor();
    GameObject* toucher = TouchFrom(1);
    Frame();
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(mobileInput->enabled());
    EXPECT_TRUE(invincible->isInvinceble);
    EXPECT_FALSE(hitBox->enabled());
    world.DestroyImmediate(toucher);
    const int noControl = FramesUntil([&] { return controller->enabled(); });
    EXPECT_NEAR(noControl * Time::deltaTime, 0.2f, 1e-4);
    EXPECT_TRUE(mobileInput->enabled());

    // The sprite blinks; the flag drops when the blinking is over, the hit box comes back
    // only when the guard is over too.
    int toggles = 0;
    bool shown = sprite->enabled();
    // The predicate also does the counting: it compares the sprite with its last state on each
    // check, so shown has to be read before the wait starts.
    const int blinking = FramesUntil([&] {
        if (sprite->enabled() != shown) ++toggles;
        shown = sprite->enabled();
        return !invincible->isInvinceble;
    });
    EXPECT_GE(toggles, 10);
    EXPECT_FALSE(hitBox->enabled());
    const int guard = FramesUntil([&] { return hitBox->enabled(); });
    EXPECT_GT(guard, 0);
    // The three waits follow each other without a gap from the frame of the hit, so their sum has
    // to match invincebleTime: loss of control is part of the invincible time, not added to it.
    const float total = (noControl + blinking + guard) * Time::deltaTime;
    EXPECT_NEAR(total, invincible->invincebleTime, 1e-4);
    EXPECT_TRUE(sprite->enabled());
}

TEST_F(PlayerDamageTest, WhenControlComesBackTheHeroRunsTheWayThePlayerHoldsNow) {
    HeroOnFloor();
    Touch(1, TouchPhase::Began, kRightButton);
    Frames(10);
    GameObject* toucher = TouchFrom(1);
    Frame();
    ASSERT_FALSE(controller->enabled());
    world.DestroyImmediate(toucher);
    // Thumb slid from right to left meanwhile, as touch players turn away from a hit.
    Touch(1, TouchPhase::Moved, kLeftButton);
    // The move was sent while the input component was off, so the direction must be picked up from
    // the finger's present place, not from where it went down.
    FramesUntil([&] { return controller->enabled(); });
    Seconds(0.3f);
    EXPECT_EQ(mobileInput->Horizontal, -1);
    EXPECT_LT(body->velocity().x, -4) << "runs left at full speed";
}

TEST_F(PlayerDamageTest, StopInvinceableMakesTheHeroVulnerableAtOnce) {
    HeroOnFloor();
    GameObject* first = TouchFrom(1);
    Frame();
    ASSERT_EQ(health->health, 4);
    world.DestroyImmediate(first);
    Seconds(0.4f);
    ASSERT_TRUE(invincible->isInvinceble);
    invincible->StopInvinceable();
    EXPECT_FALSE(invincible->isInvinceble);
    EXPECT_TRUE(hitBox->enabled());
    EXPECT_TRUE(sprite->enabled());
    GameObject* toucher = TouchFrom(-1);
    Frame();
    EXPECT_EQ(health->health, 3) << "hurt again while the first spell still runs";
    world.DestroyImmediate(toucher);
    FramesUntil([&] { return invincible->count > 1; });
    EXPECT_TRUE(hitBox->enabled());
}

// The bar shows the health that is left (entry health - 1), the final pictures at 0.
TEST_F(PlayerDamageTest, TheHealthBarShowsTheHealthLeftAndFlashes) {
    HeroOnFloor();
    // Health is not assigned in the loop; each touch takes one point from the starting 5, and
    // Recover makes the next touch count.
    for (int before = 5; before >= 1; --before) {
        SCOPED_TRACE(before);
        GameObject* toucher = TouchFrom(1);
        Frame();
        const int left = before - 1;
        EXPECT_EQ(health->health, left);
        if (left > 0) {
            // The picture for health n is at index n - 1: 4 left shows entry 3, 1 left shows entry
            // 0. Health 0 would need index -1, so that case has its own final pictures.
            EXPECT_EQ(healthBar->sprite, damaged->healthBarSprites[left - 1]);
            EXPECT_EQ(hpLetter->sprite, damaged->hpLetterSprites[left - 1]);
            EXPECT_EQ(healthBarFlash->sprite, damaged->healthBarFlashSprites[left - 1]);
        } else {
            EXPECT_EQ(healthBar->sprite, damaged->FinalHealthBarSprite);
            EXPECT_EQ(hpLetter->sprite, damaged->FinalHpLetterSprite);
            EXPECT_EQ(healthBarFlash->sprite, damaged->FinalHealthBarFlashSprite);
        }
        EXPECT_EQ(hpLetterFlash->sprite, damaged->hpLetterFlashSprite);
        EXPECT_TRUE(healthBarFlash->gameObject()->activeSelf());
        EXPECT_TRUE(hpLetterFlash->gameObject()->activeSelf());
        Seconds(0.2f);
        EXPECT_FALSE(healthBarFlash->gameObject()->activeSelf());
        EXPECT_FALSE(hpLetterFlash->gameObject()->activeSelf());
        Recover(toucher);
    }
}

TEST_F(PlayerDamageTest, InTutorialModeATouchAtZeroShowsTheFinalBarAndDoesNotKill) {
    HeroOnFloor();
    damaged->tutorialMode = true;
    health->health = 0;
    GameObject* toucher = TouchFrom(1);
    Frame();
    EXPECT_TRUE(hero->activeInHierarchy());
    EXPECT_EQ(health->health, 0);
    EXPECT_EQ(state->playerAction, PlayerAction::Hurt);
    EXPECT_EQ(healthBar->sprite, damaged->FinalHealthBarSprite);
    EXPECT_EQ(hpLetter->sprite, damaged->FinalHpLetterSprite);
    EXPECT_EQ(healthBarFlash->sprite, damaged->FinalHealthBarFlashSprite);
    EXPECT_EQ(hpLetterFlash->sprite, damaged->hpLetterFlashSprite);
    EXPECT_FALSE(deathTransition->activeSelf());
    Recover(toucher);
}

TEST_F(PlayerDamageTest, ATouchWithNoHealthLeftBurstsTheHeroAndStartsTheDeathTransition) {
    HeroOnFloor();
    // Death needs a touch that finds health already at 0; the touch that takes the last point only
    // lowers it to 0.
    health->health = 0;
    TouchFrom(1);
    Frame();
    EXPECT_FALSE(hero->activeInHierarchy());
    EXPECT_EQ(burst->particleCount(), 40);
    EXPECT_TRUE(Approx(burst->transform().position().xy(), heroPosition() + Vec2{0, 0.5f}));
    EXPECT_EQ(health->health, 0);
    EXPECT_TRUE(deathTransition->activeSelf());
    // The camera stays in the level.
    EXPECT_EQ(rig->parentObject(), nullptr);
    EXPECT_TRUE(rig->activeInHierarchy());
}

TEST_F(PlayerDamageTest, AHealthTheBarHasNoPictureForIsReportedOnceAndNeverRead) {
    HeroOnFloor();
    Sprite* before = healthBar->sprite;
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2; ++i) {
        // Set again on each pass so that both touches ask for the same missing picture, the one
        // for 9 - 1 = 8.
        health->health = 9;
        GameObject* toucher = TouchFrom(1);
        Frame();
        EXPECT_EQ(health->health, 8);
        EXPECT_EQ(healthBar->sprite, before);
        Recover(toucher);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string line = "healthBarSprites has no entry for health 8";
    EXPECT_NE(log.find(line), std::string::npos) << log;
    // The first and last match coincide when the line occurs once. With no match at all they would
    // also be equal, which the check before rules out.
    EXPECT_EQ(log.find(line), log.rfind(line)) << "once";
}

}  // namespace
}  // namespace nb::test
