/*
 * Plays the short celebration after a tooth is touched and keeps the hero out of play meanwhile.
 * PlayerContact takes control away and gives the first upward push; FinishedCollected then counts
 * hops and either pushes again or starts the Running coroutine, which hands control back at its
 * end. The calls must come in that order, since Running is the one place here that releases the
 * hero. Motion comes from forces on rb2d while the animator is triggered alongside, so hop height
 * and animation length have to be tuned together.
 */
#include "level/BabyTeethCollected.h"

#include "common/Time.h"
#include "level/PlayerBabyTeethPickedUp.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/World.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerMobileInput.h"
#include "player/PlayerState.h"

namespace nb {
namespace {

constexpr float kFirstHopForce = 500;
constexpr float kHopForce = 300;
constexpr float kTakeOffForce = 100;
constexpr int kTouchSparkles = 5;
constexpr float kGroundRay = 5;
constexpr float kMaxRunSpeed = 15;
// The run's pushes were tuned at 60 frames a second. A push added in a frame waits for the
// next physics step, so unscaled pushes would gather faster on a faster display.
constexpr float kTuningFrameRate = 60;

}  // namespace

NB_REGISTER(BabyTeethCollected, Component) {
    using B = BabyTeethCollected;
    t.Field("spriteRenderer", &B::spriteRenderer);
    t.Field("animator", &B::animator);
    t.Field("rb2d", &B::rb2d);
    t.Field("direction", &B::direction);
    t.Field("speed", &B::speed);
    t.Field("babyTeethParticleSystem", &B::babyTeethParticleSystem);
    t.Field("playerMobileInput", &B::playerMobileInput);
    t.Field("playerController", &B::playerController);
    t.Field("playerRb2d", &B::playerRb2d);
    t.Field("playerState", &B::playerState);
    t.Field("playerBabyTeethPickedUp", &B::playerBabyTeethPickedUp);
    t.Field("groundLayer", &B::groundLayer);
    t.Field("babyTeethAudioSource", &B::babyTeethAudioSource);
    t.Field("collectedClip", &B::collectedClip);
    t.Field("collectedVolume", &B::collectedVolume);
    t.Field("collectedPitch", &B::collectedPitch);
    t.Field("contactClip", &B::contactClip);
    t.Field("contactVolume", &B::contactVolume);
    t.Field("contactPitch", &B::contactPitch);
    t.Field("currentCollectedPitch", &B::currentCollectedPitch);
    t.Field("collectedCount", &B::collectedCount);
    t.Field("jumpTotal", &B::jumpTotal);
    t.Field("particleCount", &B::particleCount);
    t.Field("maxRunTime", &B::maxRunTime);
    t.Op("PlayerContact", &B::PlayerContact);
    t.Op("Collected", &B::Collected);
    t.Op("FinishedCollected", &B::FinishedCollected);
}

void BabyTeethCollected::PlayerContact() {
    // Running switches these two components back on at the end; the Idle action set below is not
    // restored there.
    playerMobileInput->SetEnabled(false);
    playerMobileInput->ResetInputBuffer();
    playerController->SetEnabled(false);
    playerState->playerAction = PlayerAction::Idle;
    // Running stops; a jump or a fall goes on.
    playerRb2d->SetVelocity({0, playerRb2d->velocity().y});

    babyTeethAudioSource->PlayOneShot(collectedClip, collectedVolume);
    Sparkle(kTouchSparkles);
    rb2d->AddForce(Vec2::Up() * kFirstHopForce);
}

void BabyTeethCollected::FinishedCollected() {
    ++collectedCount;
    babyTeethAudioSource->PlayOneShot(collectedClip, collectedVolume);
    Sparkle(particleCount);
    // The count has just been raised, so with jumpTotal 2 the first and second calls hop again (2
    // >= 1, 2 >= 2) and the third starts the run.
    if (jumpTotal >= collectedCount) {
        rb2d->AddForce(Vec2::Up() * kHopForce);
        animator->SetTrigger("collected");
        return;
    }
    animator->SetTrigger("run");
    // The flip is set but not cleared, so a run to the left keeps whatever the renderer already
    // had.
    if (direction > 0) spriteRenderer->flipX = true;
    rb2d->AddForce(Vec2::Up() * kTakeOffForce);
    StartCoroutine(Running());
}

Routine BabyTeethCollected::Running() {
    const Physics& physics = gameObject()->world().physics();
    // The deadline is fixed once, in level time: a run started at 42 with maxRunTime 10 ends at 52
    // at the latest.
    const float giveUpAt = Time::timeSinceLevelLoad + maxRunTime;
    while (spriteRenderer->isVisible() && Time::timeSinceLevelLoad < giveUpAt) {
        // Slopes, and air with no ground close below, get twice the push.
        const RaycastHit2D hit =
            physics.Raycast(rb2d->position(), Vec2::Down(), kGroundRay, groundLayer);
        const float k = Approx(hit.normal, Vec2::Up()) ? 1.0f : 2.0f;
        // At 60 frames a second the bracket is 1, so speed 8 gives 8 + 8 = 16 a frame on flat
        // ground and 16 + 8 = 24 on a slope. At 120 frames it is 0.5: half the push, twice as
        // often.
        const float push = direction * speed * (Time::deltaTime * kTuningFrameRate);
        rb2d->AddForce(Vec2::Right() * (push * k));
        rb2d->AddForce(Vec2::Right() * push);
        // The limit is on the length of the whole velocity, so falling uses up part of the 15 as
        // well. The pushes just added are not in it yet; they show after the next physics step.
        rb2d->SetVelocity(ClampLength(rb2d->velocity(), kMaxRunSpeed));
        co_await WaitFrame{};
    }

    babyTeethAudioSource->PlayOneShot(contactClip, contactVolume);
    playerBabyTeethPickedUp->UpdateUI();
    playerMobileInput->SetEnabled(true);
    playerController->SetEnabled(true);
    // The figure goes off last, once the hero has input and controller back, so the release does
    // not depend on this object still being active.
    gameObject()->SetActive(false);
}

void BabyTeethCollected::Sparkle(int count) {
    // The figure moves between bursts, so the emitter is brought to it again before emitting.
    babyTeethParticleSystem->transform().SetPosition(transform().position());
    babyTeethParticleSystem->Emit(count);
}

}  // namespace nb
