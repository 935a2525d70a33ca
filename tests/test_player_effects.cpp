// The hero's sounds and dust, on the real hero prefab.
#include <cmath>

#include "PlayerSceneFixture.h"
#include "common/Time.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Particles.h"
#include "platform/Render.h"
#include "player/PlayerJumpDust.h"
#include "player/PlayerRunDust.h"
#include "player/PlayerSoundEffects.h"
#include "player/PlayerState.h"

namespace nb::test {
namespace {

// Calls the hero's sound and dust components directly and checks what they leave on the audio
// source, sprite, animator and particle system. The constructor stands the hero on a floor whose
// top is y = 0 and runs three frames before it looks up the components, so each test starts from a
// scene that is already running. Sound tests move the clock by hand or not at all. Dust tests
// compare the parent and world position after a call, and run frames only where the animation
// itself must act.
class PlayerEffectsTest : public PlayerSceneFixture {
protected:
    PlayerEffectsTest() {
        floor = Block({0, -0.5f}, {40, 1});
        hero = Hero({0, 0.5f});
        Frames(3);
        sounds = hero->GetComponent<PlayerSoundEffects>();
        source = sounds->soundEffectPlayer;
        jumpDust = world.FindPath(hero, "JumpDust")->GetComponent<PlayerJumpDust>();
        runDust = world.FindPath(hero, "RunDust")->GetComponent<PlayerRunDust>();
    }

    GameObject* floor = nullptr;
    GameObject* hero = nullptr;
    PlayerSoundEffects* sounds = nullptr;
    AudioSource* source = nullptr;
    PlayerJumpDust* jumpDust = nullptr;
    PlayerRunDust* runDust = nullptr;
};

TEST_F(PlayerEffectsTest, QuickHealthPickupsRiseInPitchThenSlowlyAndResetAfterAPause) {
    Time::timeSinceLevelLoad = 10;  // well after the level started
    sounds->PickedUpHealth();
    EXPECT_FLOAT_EQ(sounds->currentPitch, 1);
    // Five pickups add 0.1 each, from 1 up to 1.5; from there a pickup adds only 0.033.
    const float expected[] = {1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.533f, 1.566f};
    for (float pitch : expected) {
        // 2.9 s still counts as quick and the 3.1 s further down does not, so the two gaps bracket
        // the pause that resets the pitch.
        Time::timeSinceLevelLoad += 2.9f;
        sounds->PickedUpHealth();
        EXPECT_NEAR(sounds->currentPitch, pitch, 1e-4);
        EXPECT_FLOAT_EQ(source->pitch, sounds->currentPitch);
    }
    Time::timeSinceLevelLoad += 3.1f;
    sounds->PickedUpHealth();
    EXPECT_FLOAT_EQ(sounds->currentPitch, 1);
    EXPECT_FLOAT_EQ(sounds->timeLastPlayedClip, Time::timeSinceLevelLoad);
}

TEST_F(PlayerEffectsTest, JumpSoundKeepsItsRandomPitchUntilTheNextSound) {
    // The pitch is random, so one call would prove little about its range.
    for (int i = 0; i < 20; ++i) {
        sounds->Jump();
        EXPECT_GE(source->pitch, 0.9f);
        EXPECT_LE(source->pitch, 1.1f);
    }
    sounds->Landed();
    EXPECT_EQ(source->pitch, 1);
}

TEST_F(PlayerEffectsTest, StopSilencesTheSourceAndTheHeadHitPlaysAtPitchOne) {
    sounds->PlayerHurt();
    // Without this, a source that never started would pass the check after Stop.
    ASSERT_TRUE(source->isPlaying());
    sounds->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Leaves a random pitch on the source, so the 1 read below has to come from the head hit.
    sounds->Jump();
    sounds->HitGroundWithHead();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->pitch, 1);
}

TEST_F(PlayerEffectsTest, JumpDustSticksToTheGroundBelowOrTheTopLevelOverAGap) {
    GameObject* platform = Block({10, 4.5f}, {2, 1});
    struct Case {
        Vec3 at;
        Transform* parent;
    };
    // The floor spans x from -20 to 20 and the platform's top is y = 5. The dust at x = 30
    // therefore has nothing under it and must end up without a parent.
    const Case cases[] = {
        {{0, 0, 0}, &floor->transform()},
        {{10, 5, 0}, &platform->transform()},
        {{30, 5, 0}, nullptr},
    };
    auto* renderer = jumpDust->GetComponent<SpriteRenderer>();
    bool flip = renderer->flipX;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dust at x " << c.at.x);
        jumpDust->PlayJumpDust(c.at, {0, 1});
        EXPECT_EQ(jumpDust->transform().parent(), c.parent);
        const Vec3 p = jumpDust->transform().position();
        // Position is compared in world space: the offset counts from the given point, whichever
        // parent the dust was given.
        EXPECT_NEAR(p.x, c.at.x + jumpDust->offset.x, 1e-4);
        EXPECT_NEAR(p.y, c.at.y + jumpDust->offset.y, 1e-4);
        EXPECT_NE(renderer->flipX, flip) << "each puff mirrors the last";
        flip = renderer->flipX;
        EXPECT_TRUE(renderer->enabled());
        EXPECT_TRUE(jumpDust->animator->GetBool("JumpDust"));
    }
}

TEST_F(PlayerEffectsTest, JumpDustOnAMovingPlatformRidesWithIt) {
    GameObject* platform = Block({10, 4.5f}, {2, 1});
    jumpDust->PlayJumpDust({10, 5, 0}, {0, 1});
    // No frame runs after the move, so only the parent link can carry the dust: 10 + 3 = 13 and 5
    // + 1 = 6, plus the offset.
    platform->transform().Translate({3, 1, 0});
    const Vec3 p = jumpDust->transform().position();
    EXPECT_NEAR(p.x, 13 + jumpDust->offset.x, 1e-4);
    EXPECT_NEAR(p.y, 6 + jumpDust->offset.y, 1e-4);
}

TEST_F(PlayerEffectsTest, JumpDustEndsByItsClipEvent) {
    auto* renderer = jumpDust->GetComponent<SpriteRenderer>();
    jumpDust->PlayJumpDust({0, 0, 0}, {0, 1});
    Frame();
    EXPECT_TRUE(jumpDust->playingDust);
    // The wait also ends at its limit of 60 frames, so the flag is checked again afterwards.
    FramesUntil([&] { return !jumpDust->playingDust; }, 60);
    EXPECT_FALSE(jumpDust->playingDust);
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FALSE(jumpDust->animator->GetBool("JumpDust"));
}

TEST_F(PlayerEffectsTest, RunDustIsOneParticlePerFootStrikeOnTheGround) {
    auto* particles = runDust->GetComponent<ParticleSystem>();
    GameObject* platform = Block({10, 4.5f}, {2, 1});
    runDust->MakeRunDust({10, 5, 0}, {0, 1, 0});
    EXPECT_EQ(runDust->transform().parent(), &platform->transform());
    EXPECT_EQ(particles->particleCount(), 1);

    // Running plays the run clip, whose foot strikes make the dust.
    particles->Clear();
    Touch(1, TouchPhase::Began, kRightButton);
    int puffs = 0;
    for (int i = 0; i < 25; ++i) {  // 0.5 s: a whole run cycle, two foot strikes
        // Counts the frames in which the number of particles grew, so particles that expire later
        // do not lower the tally.
        const int before = particles->particleCount();
        Frame();
        puffs += particles->particleCount() > before;
    }
    EXPECT_GE(puffs, 2);
    EXPECT_LE(puffs, 3);
    // The direct call above had put the dust on the platform; the foot strikes must have moved it
    // to the floor.
    EXPECT_EQ(runDust->transform().parent(), &floor->transform());
}

}  // namespace
}  // namespace nb::test
