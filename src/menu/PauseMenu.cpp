/*
 * Keeps the world's pause state, the visibility of menu and button, and the screen area reserved
 * for the button in step. Update reads keys and presses each frame and calls Pause or Resume,
 * which are also registered as operations beside the menu's other actions. Retry and BackToMap
 * both end in Leave, which resumes the world before it loads a scene. The two sound toggles change
 * the shared SoundState, apply it and store it at once.
 */
#include "menu/PauseMenu.h"

#include "common/SceneIndex.h"
#include "level/GameInfo.h"
#include "menu/ControlMute.h"
#include "menu/Music.h"
#include "menu/SoundState.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Register.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "worldmap/save/OptionsFile.h"

namespace nb {

NB_REGISTER(PauseMenu, Component) {
    using C = PauseMenu;
    t.Field("menu", &C::menu);
    t.Field("pauseButton", &C::pauseButton);
    t.Field("hud", &C::hud);
    t.Field("musicLabel", &C::musicLabel);
    t.Field("sfxLabel", &C::sfxLabel);
    t.Field("audioSource", &C::audioSource);
    t.Field("buttonClick", &C::buttonClick);
    t.Op("Pause", &C::Pause);
    t.Op("Resume", &C::Resume);
    t.Op("Retry", &C::Retry);
    t.Op("BackToMap", &C::BackToMap);
    t.Op("ToggleMusic", &C::ToggleMusic);
    t.Op("ToggleSFX", &C::ToggleSFX);
    t.Op("Quit", &C::Quit);
}

void PauseMenu::Start() {
    if (menu) menu->SetActive(false);
    ShowLabels();
}

void PauseMenu::Update() {
    World& world = gameObject()->world();
    const Input& input = world.input();
    const bool toggle =
        input.GetKeyDown("escape") || input.GetKeyDown("p") || input.GetKeyDown("pad_start");
    // Returning here keeps the key press that closes the menu from reaching Pause below and
    // opening it again in the same frame.
    if (world.paused()) {
        if (toggle) Resume();
        return;
    }
    // Visibility is settled first, because both the reserved area and the press test below depend
    // on whether the button is active.
    if (pauseButton) pauseButton->gameObject()->SetActive(ButtonWanted());
    ReservePauseButton();
    const bool pressedButton = input.uiPressed() && pauseButton &&
                               pauseButton->gameObject()->activeInHierarchy() &&
                               pauseButton->ContainsScreenPoint(input.uiPressPosition());
    // Losing focus is kept out of `toggle`, so it can open the menu but not close it.
    if (toggle || input.GetKeyDown("focus_lost") || pressedButton) Pause();
}

void PauseMenu::OnDisable() {
    // The area is held by the input, not by this component, so it has to be emptied here.
    if (gameObject()->world().hasInput()) gameObject()->world().input().ReserveArea({}, {});
}

// The button's rectangle in viewport terms, renewed every frame, as the window may change.
void PauseMenu::ReservePauseButton() {
    World& world = gameObject()->world();
    if (!world.hasInput()) return;
    Input& input = world.input();
    const CanvasScaler* c = pauseButton ? pauseButton->canvas() : nullptr;
    // A hidden button, or one without a canvas, must not keep an area reserved.
    if (!c || !pauseButton->gameObject()->activeInHierarchy()) {
        input.ReserveArea({}, {});
        return;
    }
    Vec2 min, max, screen = input.screenSize();
    pauseButton->CanvasRect(min, max);
    // Canvas corners to screen pixels (y down), then to viewport terms (y up).
    Vec2 low = c->CanvasToScreen(min), high = c->CanvasToScreen(max);
    // On an 800 x 600 screen, pixel corners (600, 90) and (760, 30) become (0.75, 0.85) and (0.95,
    // 0.95); flipping y makes the lower corner the smaller one again.
    input.ReserveArea({low.x / screen.x, 1 - low.y / screen.y},
                      {high.x / screen.x, 1 - high.y / screen.y});
}

// With no HUD set, the button is wanted at all times.
bool PauseMenu::ButtonWanted() const { return !hud || hud->activeSelf(); }

void PauseMenu::Pause() {
    World& world = gameObject()->world();
    if (world.paused()) return;
    // Update has to go on running for this object during the pause, as it is what reads the key
    // that closes the menu.
    world.Pause(gameObject());
    if (menu) menu->SetActive(true);
    if (pauseButton) pauseButton->gameObject()->SetActive(false);
    ShowLabels();
}

void PauseMenu::Resume() {
    gameObject()->world().Resume();
    if (menu) menu->SetActive(false);
    // The HUD may be hidden by now, so the button is not simply switched back on.
    if (pauseButton) pauseButton->gameObject()->SetActive(ButtonWanted());
    Click();
}

void PauseMenu::Retry() {
    GameObject* mainGame = gameObject()->world().Find("MainGame");
    GameInfo* info = mainGame ? mainGame->GetComponent<GameInfo>() : nullptr;
    // Without a MainGame carrying a GameInfo the level is unknown, and the menu stays open.
    if (!info) return;
    // The level number is read before Leave, which destroys MainGame.
    Leave(SceneIndex::OfLevel(info->levelIndex));
}

void PauseMenu::BackToMap() { Leave(SceneIndex::kWorldMap); }

// As the game-over screen does: the tally goes, and nothing of this try is kept.
void PauseMenu::Leave(int buildIndex) {
    World& world = gameObject()->world();
    Click();
    world.Resume();
    // Destroyed immediately, so that the object is gone before the next scene is requested.
    if (GameObject* mainGame = world.Find("MainGame")) world.DestroyImmediate(mainGame);
    world.LoadScene(buildIndex);
}

void PauseMenu::ToggleMusic() {
    SoundState::MusicOn = !SoundState::MusicOn;
    if (Music::MusicPlayer) Music::MusicPlayer->Mute(!SoundState::MusicOn);
    WriteOptions({SoundState::MusicOn, SoundState::SFXOn});
    ShowLabels();
    Click();
}

// Every source that follows the effects switch follows it now, not only from its next start.
void PauseMenu::ToggleSFX() {
    SoundState::SFXOn = !SoundState::SFXOn;
    std::vector<GameObject*> all;
    gameObject()->world().AllObjects(all);
    // An object needs both components: a source without ControlMute keeps its own mute setting.
    for (GameObject* o : all)
        if (o->GetComponent<ControlMute>())
            if (auto* source = o->GetComponent<AudioSource>()) source->SetMute(!SoundState::SFXOn);
    WriteOptions({SoundState::MusicOn, SoundState::SFXOn});
    ShowLabels();
    Click();
}

void PauseMenu::Quit() { gameObject()->world().input().RequestQuit(); }

void PauseMenu::ShowLabels() {
    if (musicLabel) musicLabel->text = SoundState::MusicOn ? "MUSIC: ON" : "MUSIC: OFF";
    if (sfxLabel) sfxLabel->text = SoundState::SFXOn ? "SOUND: ON" : "SOUND: OFF";
}

void PauseMenu::Click() {
    if (audioSource && buttonClick) audioSource->PlayOneShot(buttonClick);
}

}  // namespace nb
