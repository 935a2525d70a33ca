#pragma once
// The title screen: fades in from white, then shows the menu and plays the title track; the
// start button fades to white, silences the title and loads the world map; between demo laps
// it fades the screen while the demo hero goes back to its start.
#include <vector>

#include "platform/Reflect.h"
#include "platform/Routine.h"

namespace nb {

class AudioSource;
class Camera;
class Image;
class PlayerAutoInput;

class MenuFadeIn : public Component {
    NB_COMPONENT(MenuFadeIn)
public:
    // Parts (set in prefabs)
    /// Covers the screen; its alpha is the fade (1 fully white, 0 clear).
    Ref<Image> fadeIn;
    /// Holds the menu's buttons; hidden during the fades.
    Ref<GameObject> buttons;
    Ref<Camera> camera;
    Ref<PlayerAutoInput> playerAutoMover;
    /// The title's effect sources, all muted when the game starts.
    std::vector<Ref<AudioSource>> audioSources;

    // Run time
    /// Set once the game is being started: no more demo fades.
    bool stopFadeBounce = false;

    /// The start button: stops every fade of the menu and starts the one into the game.
    void FadeOutAndStart();
    /// The demo hero at the end of its course: fade, put `demo` back at its start, fade back.
    /// Does nothing once the game is being started.
    void FadeBonce(PlayerAutoInput* demo);

    void Start() override;

private:
    Routine TitleFadeIn();
    Routine StartGameFade();
    Routine DemoFade(PlayerAutoInput* demo);
    /// Raises the alpha by kFadeSpeed a second, once a frame, until it is at least 1.
    Routine FadeToWhite();
    /// Lowers the alpha the same way until it is 0 or below.
    Routine FadeToClear();
};

}  // namespace nb
