#pragma once
// Holds a level: the on-screen pause button, Escape, P or the gamepad's Start, and the window
// losing focus open the menu, which resumes, retries the level, goes back to the map, switches
// the music and the sound effects (stored in "/options.data" as the title's switches are) and
// quits. While it is open nothing but the menu runs: no time passes, no physics step is taken,
// the level's sounds and music wait where they were and the tally stays as it is.
#include "platform/Reflect.h"

namespace nb {

class AudioClip;
class AudioSource;
class Text;
class UIElement;

class PauseMenu : public Component {
    NB_COMPONENT(PauseMenu)
public:
    // Tuning (set in prefabs)
    AudioClip* buttonClick = nullptr;

    // Parts (set in prefabs)
    /// The menu shown while paused (carries the MenuList).
    Ref<GameObject> menu;
    /// The on-screen button that opens it; its area takes no touch from the hero's controls.
    Ref<UIElement> pauseButton;
    /// Optional: the level's HUD. The button shows only with it: the exit hides the HUD as its
    /// wipe closes, and the wipe is drawn in the world, under every canvas.
    Ref<GameObject> hud;
    Ref<Text> musicLabel;
    Ref<Text> sfxLabel;
    Ref<AudioSource> audioSource;

    void Pause();
    void Resume();
    void Retry();
    void BackToMap();
    void ToggleMusic();
    void ToggleSFX();
    void Quit();

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void ReservePauseButton();
    bool ButtonWanted() const;
    void ShowLabels();
    void Leave(int buildIndex);
    void Click();
};

}  // namespace nb
