#pragma once
// A coin, taken by touch. Coins taken soon after each other form a chain: each one sounds a
// little higher and bursts into one more sparkle than the one before. The chain lives in
// statics shared by every coin, so it carries over from one level into the next.
#include "platform/Reflect.h"

namespace nb {

class AudioClip;
class AudioSource;
class ParticleSystem;

class Coin : public Component {
    NB_COMPONENT(Coin)
public:
    // Tuning (set in prefabs)
    AudioClip* pickedupClip = nullptr;
    float pickedUpVolume = 1;

    // Parts (set in prefabs)
    /// Shared by the level's coins; moved to the coin that is taken.
    Ref<ParticleSystem> coinPickedupEmitter;
    /// Lives outside the coin, whose object goes off at once.
    Ref<AudioSource> coinAudioPlayer;

    // Shared by every coin, across scenes
    /// Level time of the last coin taken.
    static inline float lastPickupTime = 0;
    /// A coin taken less than this many seconds after the last one continues the chain.
    static inline float pitchTIme = 3;
    static inline float currentPitch = 1;
    /// Sparkles of the first coin of a chain.
    static inline int emitAmount = 3;
    static inline int currentEmitAmount = 3;

    /// Sparkles and sounds at the chain's next step, then switches the coin off.
    void PickedUp();
    /// A level's first chain starts at pitch 1 and 3 sparkles; the last pickup time stays.
    static void Reset();
};

}  // namespace nb
