/*
 * Counts a hit, plays its sound and starts a coroutine that swaps the sprite for hitTime seconds.
 * Because a new hit cancels the running coroutine, at most one of them is due to restore the idle
 * sprite.
 */
#include "enemies/TrainingTarget.h"

#include "platform/Audio.h"
#include "platform/Register.h"
#include "platform/Render.h"

namespace nb {

NB_REGISTER(TrainingTarget, Component) {
    t.Field("spriteRenderer", &TrainingTarget::spriteRenderer);
    t.Field("idleSprite", &TrainingTarget::idleSprite);
    t.Field("hitSprite", &TrainingTarget::hitSprite);
    t.Field("audioSource", &TrainingTarget::audioSource);
    t.Field("hitSound", &TrainingTarget::hitSound);
    t.Field("hitSoundVolume", &TrainingTarget::hitSoundVolume);
    t.Field("hitTime", &TrainingTarget::hitTime);
    t.Field("hits", &TrainingTarget::hits);
}

void TrainingTarget::HurtEnemy() {
    ++hits;
    audioSource->PlayOneShot(hitSound, hitSoundVolume);
    // A hit during the hit frame shows it afresh for the whole time.
    StopAllCoroutines();
    StartCoroutine(ShowHit());
}

Routine TrainingTarget::ShowHit() {
    spriteRenderer->sprite = hitSprite;
    // With hitTime 0.25, hits at 0 and 0.2 s keep the hit frame until 0.45.
    co_await WaitSeconds{hitTime};
    spriteRenderer->sprite = idleSprite;
}

}  // namespace nb
