#pragma once
// The way out of a level after the hero's death: the music stops, a white picture fades in
// over the level and the game-over scene loads. In the game-over scene the same component
// serves the two buttons: retry the level or go back to the map. Both remove the surviving
// "MainGame" tally first, so the next level starts with a fresh one.
#include "platform/Reflect.h"
#include "platform/Routine.h"

namespace nb {

class AudioClip;
class AudioSource;
class Image;

class DeathTransition : public Component {
    NB_COMPONENT(DeathTransition)
public:
    // Tuning (set in prefabs)
    AudioClip* buttonPressed = nullptr;

    // Parts (set in prefabs)
    /// The picture faded in over the level; its object starts inactive.
    Ref<Image> deathTransitionImage;
    /// Plays the button sound.
    Ref<AudioSource> audioSource;

    /// Called by the hero's death: stops the music, switches this object on and fades the
    /// picture in, then loads the game-over scene.
    void DoDeathTransition();
    /// Button: reloads the level the hero died in, a second after the press.
    void RestartLevel();
    /// Button: goes back to the map, a second after the press.
    void LoadWorldMap();

private:
    Routine Fade();
    /// The button sound, a second's wait, then the scene.
    Routine PressThenLoad(int buildIndex);
};

}  // namespace nb
