#pragma once
// The guide's chatter, one blip per typed letter, never twice the same.
#include "platform/Reflect.h"

namespace nb {

class AudioClip;
class AudioSource;

class WisdomToothTalkingSound : public Component {
    NB_COMPONENT(WisdomToothTalkingSound)
public:
    // Tuning (set in prefabs)
    AudioClip* wisdomToothAudioSound = nullptr;

    // Parts (set in prefabs)
    Ref<AudioSource> audioSource;

    /// Cuts the blip before and plays the next at a random pitch and volume.
    void PlayTalkingSound();
};

}  // namespace nb
