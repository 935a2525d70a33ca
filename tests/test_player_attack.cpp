// The hero's dive: hang, plunge, smash, recovery, and what the hit box does meanwhile.
#include <cmath>

#include "HeroLevelFixture.h"
#include "enemies/IHurtEnemy.h"
#include "platform/Register.h"

namespace nb::test {
namespace {

/// Something the attack can hurt; counts the hits.
class AttackTestTarget : public Component, public IHurtEnemy {
    NB_COMPONENT(AttackTestTarget)
public:
    int hurts = 0;
    void HurtEnemy() override { ++hurts; }
};

}  // namespace

NB_REGISTER(AttackTestTarget, Component) { t.Field("hurts", &AttackTestTarget::hurts); }

namespace {

class PlayerAttackTest : public HeroLevelFixture {
protected:
    void Hold(int finger) { Touch(finger, TouchPhase::Began, kJumpArea); }
    void Lift(int finger) { Touch(finger, TouchPhase::Ended, kJumpArea); }

    /// Jumps and dives on the way down, at most `height` above the ground (the controller
    /// dives only above 0.85).
    void JumpAndDive(float height) {
        Hold(1);
        Frame();
        Lift(1);
        // The press is seen in the next frame, one frame's fall lower.
        FramesUntil([&] {
            const float vy = body->velocity().y;
            return vy < 0 && d->distanceFromGround + vy * Time::deltaTime < height;
        });
        ASSERT_TRUE(controller->jumped);
        Hold(2);
        Frame();
        Lift(2);
        ASSERT_TRUE(attack->enabled());
    }

    /// Starts the attack on the spot, as the controller hands over to it.
    void AttackNow() {
        controller->SetEnabled(false);
        attack->SetEnabled(true);
        state->playerAction = PlayerAction::Attack;
    }
};

TEST_F(PlayerAttackTest, StartedJustAboveTheGroundItStillHangsForHangTime) {
    HeroOnFloor();
    JumpAndDive(1.2f);
    EXPECT_LT(d->distanceFromGround, 1.2f) << "close to the ground";
    const Vec2 hang = heroPosition();
    EXPECT_EQ(body->GetGravityScale(), 0);
    EXPECT_EQ(state->playerAction, PlayerAction::Attack);
    const int still = FramesUntil([&] { return !Approx(heroPosition(), hang); });
    EXPECT_NEAR(still * Time::deltaTime, attack->hangTime, Time::deltaTime + 1e-4);
    EXPECT_EQ(body->GetGravityScale(), attack->gravityScale) << "gravity back for the dive";
    EXPECT_LT(body->velocity().y, 0);
}

TEST_F(PlayerAttackTest, TheDiveIsCappedThenSmashesRecoversAndHandsControlBack) {
    HeroOnFloor();
    JumpAndDive(10);
    hitBox->transform().SetLocalPosition({0.3f, 0, 0});  // knocked off by something
    attackCollider->transform().SetLocalPosition({0, 0.2f, 0});
    float fastest = 0;
    FramesUntil([&] {
        fastest = std::max(fastest, body->velocity().Length());
        return attackCollider->enabled();
    });
    // Capped before each step; the step itself adds one step of gravity.
    const float gravityStep = -physics.gravity().y * attack->gravityScale * Time::fixedDeltaTime;
    EXPECT_LE(fastest, attack->maxFallSpeed + gravityStep + 1e-3);
    EXPECT_GT(fastest, controller->maxFallSpeed) << "faster than a plain fall";

    // Impact: smash, collider on, still, control still with the attack.
    EXPECT_TRUE(d->isGrounded);
    EXPECT_GT(smash->particleCount(), 0);
    EXPECT_EQ(attack->forceToAdd, 0);
    EXPECT_EQ(body->velocity(), Vec2(0, 0));
    EXPECT_FALSE(controller->enabled());
    const int recover = FramesUntil([&] { return !attackCollider->enabled(); });
    EXPECT_NEAR(recover * Time::deltaTime, attack->recoverTime, Time::deltaTime + 1e-4);
    EXPECT_EQ(state->playerAction, PlayerAction::Recover);

    const int flip = FramesUntil([&] { return !attack->enabled(); });
    EXPECT_NEAR(flip * Time::deltaTime, attack->flipTime, Time::deltaTime + 1e-4);
    EXPECT_TRUE(controller->enabled());
    EXPECT_TRUE(hitBox->enabled());
    EXPECT_FALSE(attackCollider->enabled());
    EXPECT_EQ(hitBox->transform().localPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(attackCollider->transform().localPosition(), Vec3(0, 0, 0));
    Frame();
    EXPECT_FALSE(controller->jumped) << "the controller takes over from the recovery";
    EXPECT_EQ(state->playerAction, PlayerAction::Idle);
}

TEST_F(PlayerAttackTest, SmashParticlesGrowWithTheTimeInTheAirFromOneToTen) {
    HeroOnFloor();
    struct Case {
        float timeInAir;
        int particles;
    };
    const Case cases[] = {{0, 1},     {0.05f, 1}, {0.125f, 1}, {0.25f, 2},
                          {0.75f, 8}, {1, 10},    {3, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeInAir);
        // Standing, the dive lands at once; the sensor still holds the air time it was given.
        AttackNow();
        d->timeSinceGrounded = c.timeInAir;
        FramesUntil([&] { return attackCollider->enabled(); });
        EXPECT_EQ(smash->particleCount(), c.particles);
        EXPECT_TRUE(Approx(smash->transform().position().xy(),
                           heroPosition() + attack->groundSmashParticleOffset.xy()));
        EXPECT_TRUE(Approx(smash->transform().up(), Vec2::Up()));
        FramesUntil([&] { return !attack->enabled(); });
        Seconds(0.5f);  // the sparks die out
        ASSERT_EQ(smash->particleCount(), 0);
    }
}

TEST_F(PlayerAttackTest, ImpactOnASlopeTiltsTheSpriteAndTheSmash) {
    HeroOnFloor();
    const Vec2 normal = Vec2{-1, 2}.Normalized();
    AttackNow();
    d->isOnSlope = true;  // as the sensor last saw it
    d->slopeNormal = normal;
    FramesUntil([&] { return attackCollider->enabled(); });
    EXPECT_TRUE(Approx(smash->transform().up(), normal));
    EXPECT_TRUE(Approx(hero->transform().GetChild(1)->up(), normal));
}

TEST_F(PlayerAttackTest, HurtInTheRecoveryPoseTheHitBoxWaitsForTheInvincibilityToEnd) {
    HeroOnFloor();
    AttackNow();
    FramesUntil([&] { return state->playerAction == PlayerAction::Recover; });
    GameObject* enemy = Enemy(heroPosition() + Vec2{0.7f, 0});
    Frame();
    EXPECT_EQ(health->health, 4) << "no longer attacking, so the touch hurts";
    world.DestroyImmediate(enemy);
    FramesUntil([&] { return !attack->enabled(); });
    EXPECT_TRUE(invincible->isInvinceble);
    EXPECT_FALSE(hitBox->enabled());
    FramesUntil([&] { return invincible->count > 1; });
    EXPECT_TRUE(hitBox->enabled());
}

// While attacking, what enters the hit box is struck: a puff on its side facing the hero,
// and a hit on whatever it belongs to that can be hurt. The hero loses nothing, even at 0.
TEST_F(PlayerAttackTest, WhatTouchesTheHitBoxDuringTheAttackIsStruckNotTheHero) {
    HeroOnFloor();
    attack->hangTime = 100;  // hangs in the air, attacking
    body->SetPosition({0, 5});
    AttackNow();
    Frame();
    enum class Target { None, OnCollider, OnParent };
    struct Case {
        Target target;
        int health;
    };
    const Case cases[] = {{Target::None, 5},
                          {Target::OnCollider, 5},
                          {Target::OnParent, 5},
                          {Target::None, 0},
                          {Target::OnCollider, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.target) * 10 + c.health);
        health->health = c.health;
        GameObject* root = Object("Enemy", {0.8f, 5, 0});
        GameObject* withCollider =
            c.target == Target::OnParent ? Object("Part", {}, &root->transform()) : root;
        withCollider->layer = physics.LayerFromName("Enemy");
        auto* collider = withCollider->AddComponent<BoxCollider2D>();
        collider->size = {1, 1};
        AttackTestTarget* target =
            c.target == Target::None ? nullptr : root->AddComponent<AttackTestTarget>();
        world.Activate({root});
        Frame();
        if (target) EXPECT_EQ(target->hurts, 1);
        EXPECT_EQ(health->health, c.health);
        EXPECT_TRUE(hero->activeInHierarchy());
        EXPECT_TRUE(hitBox->enabled());
        EXPECT_EQ(cloud->particleCount(), 2);
        // The struck collider's side that faces the hero: left of it, at its height.
        const Vec2 side{0.8f - collider->bounds().extents.x, 5};
        EXPECT_TRUE(Approx(cloud->transform().position().xy(), side));
        world.DestroyImmediate(root);
        Seconds(0.5f);
        ASSERT_EQ(cloud->particleCount(), 0);
    }
}

}  // namespace
}  // namespace nb::test
