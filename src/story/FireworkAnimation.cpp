/*
 * Plays a rocket in two steps: StartFireWork starts the trail and the flight, and the flight's
 * clip calls StartSubParticles at the burst. Each part is optional, so a rocket without sound
 * still bursts.
 */
#include "story/FireworkAnimation.h"

#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Particles.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(FireworkAnimation, Component) {
    t.Field("fireworkAnimator", &FireworkAnimation::fireworkAnimator);
    t.Field("fireworkParticles", &FireworkAnimation::fireworkParticles);
    t.Field("subParticles", &FireworkAnimation::subParticles);
    t.Field("fireworksAudioSource", &FireworkAnimation::fireworksAudioSource);
    t.Field("bang", &FireworkAnimation::bang);
    t.Field("pitch", &FireworkAnimation::pitch);
    t.Op("StartSubParticles", &FireworkAnimation::StartSubParticles);
}

void FireworkAnimation::StartFireWork(std::string_view trigger) {
    if (fireworkParticles) fireworkParticles->Play();
    if (fireworkAnimator) fireworkAnimator->SetTrigger(trigger);
}

void FireworkAnimation::StartSubParticles() {
    if (fireworkParticles) fireworkParticles->Stop();
    if (fireworksAudioSource) {
        // Set before the shot, because the sound plays at the pitch of its source.
        fireworksAudioSource->pitch = pitch;
        fireworksAudioSource->PlayOneShot(bang);
    }
    if (subParticles) {
        // The sparks' object may still be inactive, so it is switched on before Play.
        subParticles->gameObject()->SetActive(true);
        subParticles->Play();
    }
}

}  // namespace nb
