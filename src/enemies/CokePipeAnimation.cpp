/*
 * Runs the spray as a cycle closed by the animation: DelayStart waits and calls Spray, the clip
 * reports its end through FinishedAnimation, that starts Wait, and Wait calls Spray again. There
 * is no loop in the code, so a clip that does not reach FinishedAnimation ends the rhythm until
 * the next activation.
 */
#include "enemies/CokePipeAnimation.h"

#include "common/Random.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "platform/Render.h"

namespace nb {

NB_REGISTER(CokePipeAnimation, Component) {
    t.Field("cokeParticles", &CokePipeAnimation::cokeParticles);
    t.Field("spawnParticlesPosition", &CokePipeAnimation::spawnParticlesPosition);
    t.Field("cokeAnimator", &CokePipeAnimation::cokeAnimator);
    t.Field("spriteRenderer", &CokePipeAnimation::spriteRenderer);
    t.Field("pipeCollider", &CokePipeAnimation::pipeCollider);
    t.Field("startDelay", &CokePipeAnimation::startDelay);
    t.Field("waitTime", &CokePipeAnimation::waitTime);
    t.Field("offSet", &CokePipeAnimation::offSet);
    t.Field("startClip", &CokePipeAnimation::startClip);
    t.Field("endClip", &CokePipeAnimation::endClip);
    t.Field("pipeAudioSource", &CokePipeAnimation::pipeAudioSource);
    t.Field("startingSprite", &CokePipeAnimation::startingSprite);
    t.Op("PlayStartAudio", &CokePipeAnimation::PlayStartAudio);
    t.Op("PlayEndAudio", &CokePipeAnimation::PlayEndAudio);
    t.Op("EmitCokeParticles", &CokePipeAnimation::EmitCokeParticles);
    t.Op("FinishedAnimation", &CokePipeAnimation::FinishedAnimation);
}

void CokePipeAnimation::Start() { startingSprite = spriteRenderer->sprite; }

void CokePipeAnimation::OnEnable() { StartCoroutine(DelayStart()); }

void CokePipeAnimation::OnDisable() {
    // A spray can be cut off in the middle of its clip, so the sprite, the hurting area and the
    // trigger are reset here instead of relying on the clip's later events.
    spriteRenderer->sprite = startingSprite;
    pipeCollider->SetEnabled(false);
    cokeAnimator->ResetTrigger("ShootCoke");
}

void CokePipeAnimation::PlayStartAudio() { PlayIfVisible(startClip); }

void CokePipeAnimation::PlayEndAudio() { PlayIfVisible(endClip); }

void CokePipeAnimation::EmitCokeParticles() { StartCoroutine(EmitParticles()); }

void CokePipeAnimation::FinishedAnimation() {
    cokeAnimator->ResetTrigger("ShootCoke");
    StartCoroutine(Wait());
}

Routine CokePipeAnimation::DelayStart() {
    co_await WaitSeconds{startDelay};
    Spray();
}

Routine CokePipeAnimation::Wait() {
    // offSet lengthens every pause, not just the first: with waitTime 2, offsets of 0 and 0.5 make
    // two otherwise equal pipes drift half a second further apart each round.
    co_await WaitSeconds{waitTime + offSet};
    Spray();
}

Routine CokePipeAnimation::EmitParticles() {
    // This delay and the droplet count below come from the gameplay sequence, so adding, removing
    // or reordering a draw here shifts later gameplay draws.
    co_await WaitSeconds{Random::Range(0.1f, 0.3f)};
    // Read after the wait, so the droplets appear where the pipe is at that moment.
    cokeParticles->transform().SetPosition(transform().position() + spawnParticlesPosition);
    cokeParticles->Emit(Random::Range(3, 8));  // 3 to 7
}

void CokePipeAnimation::Spray() {
    cokeAnimator->SetTrigger("ShootCoke");
    cokeAnimator->Play("CokeWaterPipe");
}

void CokePipeAnimation::PlayIfVisible(AudioClip* clip) {
    if (spriteRenderer->isVisible()) pipeAudioSource->PlayOneShot(clip);
}

}  // namespace nb
