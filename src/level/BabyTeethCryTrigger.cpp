/*
 * Runs a sobbing loop as a coroutine: entering starts Cry, which calls Sob for the sound and the
 * tears. Cry has no exit of its own, so StopAllCoroutines, on leaving or in PickedUp, is what ends
 * it.
 */
#include "level/BabyTeethCryTrigger.h"

#include "common/Random.h"
#include "platform/Audio.h"
#include "platform/Particles.h"
#include "platform/Register.h"

namespace nb {
namespace {

constexpr float kPitchSpread = 0.2f;
constexpr int kSobsInARow = 3;
constexpr float kBetweenSobs = 1;
constexpr float kPause = 3;
constexpr int kTearsPerSob = 2;

}  // namespace

NB_REGISTER(BabyTeethCryTrigger, Component) {
    using C = BabyTeethCryTrigger;
    t.Field("cryingAudioSource", &C::cryingAudioSource);
    t.Field("cryingClip", &C::cryingClip);
    t.Field("cryingVolume", &C::cryingVolume);
    t.Field("cryingPitch", &C::cryingPitch);
    t.Field("cryingEmitter", &C::cryingEmitter);
    t.Op("PickedUp", &C::PickedUp);
}

void BabyTeethCryTrigger::PickedUp() {
    StopAllCoroutines();
    gameObject()->SetActive(false);
}

void BabyTeethCryTrigger::OnTriggerEnter2D(Collider2D*) { StartCoroutine(Cry()); }

void BabyTeethCryTrigger::OnTriggerExit2D(Collider2D*) { StopAllCoroutines(); }

Routine BabyTeethCryTrigger::Cry() {
    for (;;) {
        for (int i = 0; i < kSobsInARow; ++i) {
            Sob();
            co_await WaitSeconds{kBetweenSobs};
        }
        // This adds to the second already waited after the third sob, so sobs fall at 0, 1 and 2
        // seconds, then at 6, 7 and 8.
        co_await WaitSeconds{kPause};
    }
}

void BabyTeethCryTrigger::Sob() {
    // Pitch is a setting of the source, not of the shot, so it is drawn before playing; a
    // cryingPitch of 1 gives 0.8 to 1.2.
    cryingAudioSource->SetPitch(
        Random::Range(cryingPitch - kPitchSpread, cryingPitch + kPitchSpread));
    cryingAudioSource->PlayOneShot(cryingClip, cryingVolume);
    cryingEmitter->transform().SetPosition(transform().position());
    cryingEmitter->Emit(kTearsPerSob);
}

}  // namespace nb
