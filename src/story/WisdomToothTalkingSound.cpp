/*
 * Plays the guide's blip with a fresh random pitch and volume on each call.
 */
#include "story/WisdomToothTalkingSound.h"

#include "common/Random.h"
#include "platform/Audio.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(WisdomToothTalkingSound, Component) {
    t.Field("audioSource", &WisdomToothTalkingSound::audioSource);
    t.Field("wisdomToothAudioSound", &WisdomToothTalkingSound::wisdomToothAudioSound);
}

void WisdomToothTalkingSound::PlayTalkingSound() {
    if (!audioSource) return;
    // Typing asks for a blip every 0.1 s, so a longer clip would otherwise overlap the next.
    audioSource->Stop();
    audioSource->pitch = Random::Range(0.9f, 1.1f);
    audioSource->PlayOneShot(wisdomToothAudioSound, Random::Range(0.6f, 1.0f));
}

}  // namespace nb
