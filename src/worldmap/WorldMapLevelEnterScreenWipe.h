#pragma once
// The wipe that opens a level's screen as it starts; events of its animation hold the
// hero's input while it runs and bring back what it hid at its end.
#include "platform/Reflect.h"

namespace nb {

class Animator;
class AudioClip;
class AudioSource;
class PlayerMobileInput;
class SpriteMask;

class WorldMapLevelEnterScreenWipe : public Component {
    NB_COMPONENT(WorldMapLevelEnterScreenWipe)
public:
    // Tuning (set in prefabs)
    AudioClip* exitPortalClip = nullptr;

    // Parts (set in prefabs)
    Ref<Animator> wipeAnimator;
    /// Optional: shown when the wipe has opened.
    Ref<GameObject> UI;
    /// Optional: the hero's sprite mask, switched on at the end.
    Ref<SpriteMask> playerMask;
    Ref<AudioSource> worldMapAudioSource;
    /// Optional: the hero's input, held while the wipe runs.
    Ref<PlayerMobileInput> mobileInput;

    void Start() override;
    /// Event at the start of the wipe's animation.
    void DisableInput();
    /// Event at its end (the name is the animation's).
    void Disabe();
};

}  // namespace nb
