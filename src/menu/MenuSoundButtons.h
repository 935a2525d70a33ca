#pragma once
// The title's two sound switches, music and effects. They are read from "/options.data" when
// the title starts (a first launch writes both on), drive the music player's mute and the
// title's effect sources, and are stored again whenever the switches leave the screen.
#include <vector>

#include "platform/Reflect.h"

namespace nb {

class AudioClip;
class AudioSource;
class Image;
class Sprite;

class MenuSoundButtons : public Component {
    NB_COMPONENT(MenuSoundButtons)
public:
    // Tuning (set in prefabs)
    Sprite* MusicOn = nullptr;
    Sprite* MusicOff = nullptr;
    Sprite* SFXOn = nullptr;
    Sprite* SFXOff = nullptr;
    AudioClip* buttonClick = nullptr;

    // Parts (set in prefabs)
    /// Pictures on the two switches.
    Ref<Image> MusicImage;
    Ref<Image> SoundImage;
    /// The title's effect sources; element 3 plays the click.
    std::vector<Ref<AudioSource>> audioSources;

    void ToggleMusic();
    /// Ends with the click, so it is heard only when effects have just come on.
    void ToggleSFX();
    void PlayClick();

    void Start() override;
    void OnDisable() override;

private:
    void ShowMusic();
    void ShowSFX();

    bool optionsRead_ = false;
};

}  // namespace nb
