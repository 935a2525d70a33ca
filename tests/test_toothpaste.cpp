// Toothpaste: the attacking hero squeezes the dispenser, each squeeze throws one tube that
// grows to full size, and a tube gives one health point back below full health.
#include "PickupFixture.h"
#include "common/Time.h"
#include "level/HealthUp.h"
#include "level/HealthUpToothPaste.h"
#include "platform/Animator.h"
#include "platform/Particles.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "player/PlayerRunDust.h"
#include "player/PlayerSoundEffects.h"

namespace nb::test {
namespace {

// Exercises a toothpaste dispenser prefab spawned at x 8 by two routes. Dropping the hero on it,
// with or without the attack switched on, tests the squeeze, its animation and the throw that
// follows. Calling the end of the squeeze directly gives the healing tests a resting tube without
// any dive. Both routes rely on a thrown tube leaving the dispenser's children: child 0 is then
// the next tube, and the child count tells how many are left, plus any dust parented there.
class ToothPasteTest : public PickupFixture {
protected:
    ToothPasteTest() {
        root = Spawn("prefabs/ToothPasteDispenser.json", {8, 0});
        dispenser = world.FindPath(root, "Dispenser");
        healthUp = dispenser->GetComponent<HealthUp>();
        animator = dispenser->GetComponent<Animator>();
        burst = world.FindPath(root, "TubeBurst")->GetComponent<ParticleSystem>();
        Frames(2);
    }

    /// Drops the hero onto the dispenser, diving head first or just falling.
    void DropOntoDispenser(bool attacking) {
        // An earlier dive must be over first, or its attack would still be on during a drop meant
        // to be plain.
        FramesUntil([&] { return !attack->enabled(); });
        Place({8, 3});
        if (attacking) {
            controller->SetEnabled(false);
            attack->SetEnabled(true);
            state->playerAction = PlayerAction::Attack;
        }
        // Both conditions are needed: a falling hero passes below 1.6 while still moving, and
        // vertical speed can also be near zero at the start of the drop from y 3.
        FramesUntil(
            [&] { return heroPosition().y < 1.6f && std::abs(body->velocity().y) < 1e-3f; });
    }

    /// Throws the next tube as the end of the squeeze animation does, and waits until the
    /// tube has (nearly) come to rest.
    HealthUpToothPaste* ThrowTube() {
        // Fetched before the throw, because the throw unparents the tube and child 0 would then be
        // another one.
        HealthUpToothPaste* tube =
            dispenser->transform().GetChild(0)->gameObject()->GetComponent<HealthUpToothPaste>();
        healthUp->FinishedSqeezing();
        Frame();  // it takes its body when it starts
        // Two waits, since the tube is also motionless before its impulse; waiting only for rest
        // could end before it has flown.
        FramesUntil([&] { return tube->rb2d->velocity().Length() > 0; });
        FramesUntil([&] { return tube->rb2d->velocity().Length() < 0.01f; });
        return tube;
    }

    /// The hero steps onto the tube (from far enough away to enter its trigger anew).
    void StepOnto(const HealthUpToothPaste* tube) {
        // The tube's trigger reacts to entering, so a hero already standing in it has to leave for
        // a couple of frames before stepping on again.
        Place({-6, 0.5f});
        Frames(2);
        Place(tube->transform().position().xy() + Vec2{0, 0.3f});
        Frame();
    }

    GameObject* root = nullptr;
    GameObject* dispenser = nullptr;
    HealthUp* healthUp = nullptr;
    Animator* animator = nullptr;
    ParticleSystem* burst = nullptr;
};

TEST_F(ToothPasteTest, OnlyTheAttackingHeroSqueezesTheDispenser) {
    GameObject* box = Object("Box", {8, 3, 0});  // something else that lands on it
    box->AddComponent<Rigidbody2D>();
    box->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    world.Activate({box});
    Seconds(1);
    EXPECT_FALSE(healthUp->isSqeezed);
    // Removed so that the hero lands on the dispenser and not on the box.
    world.DestroyImmediate(box);

    DropOntoDispenser(false);
    EXPECT_FALSE(healthUp->isSqeezed) << "a plain landing";
    DropOntoDispenser(true);
    EXPECT_TRUE(healthUp->isSqeezed) << "a dive";
}

TEST_F(ToothPasteTest, TwoTubesTwoSqueezesThenItStaysDown) {
    DropOntoDispenser(true);
    ASSERT_TRUE(healthUp->isSqeezed);
    ASSERT_TRUE(animator->GetBool("sqeezeDown"));
    auto* first =
        dispenser->transform().GetChild(0)->gameObject()->GetComponent<HealthUpToothPaste>();
    // The tube stays inactive until it is thrown, so its activation marks the moment the sound
    // delay below is measured from.
    FramesUntil([&] { return first->gameObject()->activeSelf(); });
    const float thrownAt = Time::timeSinceLevelLoad;
    EXPECT_EQ(first->transform().parent(), nullptr) << "thrown out to the top level";
    EXPECT_EQ(dispenser->transform().childCount(), 1);
    EXPECT_TRUE(first->transform().GetChild(0)->gameObject()->activeSelf()) << "its pickup";

    // One frame later it gets the impulse, drawn from the scene's box; meanwhile it grows.
    float scale = first->transform().localScale().x;
    EXPECT_LT(scale, 1);
    FramesUntil([&] { return first->rb2d->velocity().Length() > 0; });
    // The slack allows for physics having already changed the speed by the time it is seen;
    // gravity pulls on y, which gets the wider margin and no upper bound.
    EXPECT_GE(first->rb2d->velocity().x, healthUp->force_one.x - 0.5f);
    EXPECT_LE(first->rb2d->velocity().x, healthUp->force_two.x + 0.5f);
    EXPECT_GT(first->rb2d->velocity().y, healthUp->force_one.y - 1);
    FramesUntil([&] {
        const float now = first->transform().localScale().x;
        // Growth is 5 per second, about 0.083 in a 1/60 s frame. The frame that reaches 1 is left
        // out here because its step may differ; the check after the loop bounds the overshoot to
        // one step.
        if (now < 1) EXPECT_NEAR(now - scale, 5 * Time::deltaTime, 1e-4);
        scale = now;
        return now >= 1;
    });
    EXPECT_LT(scale, 1 + 5 * Time::deltaTime);
    EXPECT_FLOAT_EQ(first->transform().localScale().y, scale);
    EXPECT_FLOAT_EQ(first->transform().localScale().z, 1);

    auto* sounds = world.FindPath(root, "Sounds")->GetComponent<AudioSource>();
    FramesUntil([&] { return sounds->isPlaying(); });
    EXPECT_NEAR(Time::timeSinceLevelLoad - thrownAt, 0.2f, Time::deltaTime + 1e-4)
        << "the dispensing sound";

    // One tube is still inside, so the dispenser comes back up with both animator flags cleared,
    // ready for another squeeze.
    FramesUntil([&] { return !healthUp->isSqeezed; });
    EXPECT_TRUE(animator->IsInState("idle")) << "sprang back";
    EXPECT_FALSE(animator->GetBool("sqeezeDown"));
    EXPECT_FALSE(animator->GetBool("sqeezeUp"));

    DropOntoDispenser(true);
    ASSERT_TRUE(healthUp->isSqeezed);
    // No children left means the second tube is out; the two seconds after it leave time for a
    // spring back to show if one came.
    FramesUntil([&] { return dispenser->transform().childCount() == 0; });
    Seconds(2);
    EXPECT_TRUE(healthUp->isSqeezed) << "empty, it stays down";
    EXPECT_TRUE(animator->IsInState("down"));
    EXPECT_TRUE(animator->GetBool("sqeezeDown"));

    DropOntoDispenser(true);
    EXPECT_TRUE(animator->IsInState("down"));
}

TEST_F(ToothPasteTest, DustTheHeroKicksUpOnTheDispenserIsNoTube) {
    // Running over it leaves the hero's dust parented to the dispenser, among the tubes.
    auto* dust = world.FindPath(hero, "RunDust")->GetComponent<PlayerRunDust>();
    dust->MakeRunDust({8, 1.05f, 0}, {0, 1, 0});
    ASSERT_EQ(dust->transform().parent(), &dispenser->transform());
    // Three squeezes for two tubes: on the third only the dust is left as a child, and it must be
    // neither thrown nor taken as a reason to spring back.
    for (int squeeze = 0; squeeze < 3; ++squeeze) {
        SCOPED_TRACE("squeeze " + std::to_string(squeeze + 1));
        DropOntoDispenser(true);
        ASSERT_TRUE(healthUp->isSqeezed);
        Seconds(2);
    }
    EXPECT_TRUE(animator->IsInState("down")) << "both tubes gone, it stays down";
    EXPECT_EQ(dispenser->transform().childCount(), 1) << "the dust is left";
}

TEST_F(ToothPasteTest, ATubeGivesOnePointWithAFlashAndIsLeftLyingAtFullHealth) {
    HealthUpToothPaste* tube = ThrowTube();
    ASSERT_EQ(health->health, 5);
    StepOnto(tube);
    EXPECT_EQ(health->health, 5);
    EXPECT_TRUE(tube->gameObject()->activeSelf()) << "left lying at full health";

    health->health = 4;
    // The same tube again: being refused at full health has not used it up.
    StepOnto(tube);
    EXPECT_EQ(health->health, 5);
    EXPECT_FALSE(tube->gameObject()->activeSelf());
    // The sprite index is the health minus one, so 5 points show #4, and 4 points show #3 in the
    // next test.
    EXPECT_EQ(healthBar->sprite, Sprite::Load("sprites/hud_health.png#4"));
    EXPECT_EQ(hpLetter->sprite, Sprite::Load("sprites/hud_hp.png#4"));
    EXPECT_TRUE(healthBarFlash->gameObject()->activeSelf());
    EXPECT_TRUE(hpLetterFlash->gameObject()->activeSelf());
    EXPECT_EQ(healthBarFlash->sprite, Sprite::Load("sprites/hud_health_flash.png#4"));
    EXPECT_EQ(hpLetterFlash->sprite, Sprite::Load("sprites/hud_hp_flash.png"));
    EXPECT_EQ(burst->particleCount(), 15);
    // The burst belongs to the dispenser's prefab, not to the tube, so it has to be moved to where
    // the tube was taken.
    EXPECT_TRUE(Approx(burst->transform().position().xy(), tube->transform().position().xy()));
    Seconds(0.22f);
    EXPECT_FALSE(healthBarFlash->gameObject()->activeSelf());
    EXPECT_FALSE(hpLetterFlash->gameObject()->activeSelf());
}

TEST_F(ToothPasteTest, QuickHealsRiseInPitch) {
    auto* sounds = hero->GetComponent<PlayerSoundEffects>();
    // Two points below full, so that both tubes heal.
    health->health = 3;
    HealthUpToothPaste* first = ThrowTube();
    first->rb2d->SetPosition({-2, 0.3f});  // apart from where the next one lands
    HealthUpToothPaste* second = ThrowTube();
    StepOnto(first);
    EXPECT_EQ(health->health, 4);
    EXPECT_EQ(healthBar->sprite, Sprite::Load("sprites/hud_health.png#3"));
    EXPECT_FLOAT_EQ(sounds->currentPitch, 1);
    StepOnto(second);
    EXPECT_EQ(health->health, 5);
    // The second quick heal adds 0.1 to the starting pitch of 1; stepping over takes only a few
    // frames, well inside the three seconds.
    EXPECT_NEAR(sounds->currentPitch, 1.1f, 1e-5) << "within three seconds of the last";
    EXPECT_FLOAT_EQ(sounds->soundEffectPlayer->pitch, sounds->currentPitch);
    EXPECT_TRUE(sounds->soundEffectPlayer->isPlaying());
}

}  // namespace
}  // namespace nb::test
