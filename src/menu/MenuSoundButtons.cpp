/*
 * Start copies the stored switches into SoundState, the state the pause menu shares, and from
 * there into the pictures and mutes. A toggle flips SoundState first and then calls its Show
 * method, which derives picture and mute from that state alone, so showing twice changes nothing.
 * The toggles do not touch the file; OnDisable stores both switches together.
 */
#include "menu/MenuSoundButtons.h"

#include "menu/Music.h"
#include "menu/SoundState.h"
#include "platform/Audio.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "worldmap/save/OptionsFile.h"

namespace nb {
namespace {
constexpr size_t kClickSource = 3;
}  // namespace

NB_REGISTER(MenuSoundButtons, Component) {
    t.Field("MusicImage", &MenuSoundButtons::MusicImage);
    t.Field("SoundImage", &MenuSoundButtons::SoundImage);
    t.Field("MusicOn", &MenuSoundButtons::MusicOn);
    t.Field("MusicOff", &MenuSoundButtons::MusicOff);
    t.Field("SFXOn", &MenuSoundButtons::SFXOn);
    t.Field("SFXOff", &MenuSoundButtons::SFXOff);
    t.Field("audioSources", &MenuSoundButtons::audioSources);
    t.Field("buttonClick", &MenuSoundButtons::buttonClick);
    t.Op("ToggleMusic", &MenuSoundButtons::ToggleMusic);
    t.Op("ToggleSFX", &MenuSoundButtons::ToggleSFX);
    t.Op("PlayClick", &MenuSoundButtons::PlayClick);
}

void MenuSoundButtons::Start() {
    SoundOptions options = ReadOrCreateOptions();
    SoundState::MusicOn = options.musicOn;
    SoundState::SFXOn = options.sfxOn;
    optionsRead_ = true;
    ShowMusic();
    ShowSFX();
}

// Switches that never read the file hold no choice of the player's, so they write nothing.
void MenuSoundButtons::OnDisable() {
    if (optionsRead_) WriteOptions({SoundState::MusicOn, SoundState::SFXOn});
}

void MenuSoundButtons::ToggleMusic() {
    SoundState::MusicOn = !SoundState::MusicOn;
    ShowMusic();
}

void MenuSoundButtons::ToggleSFX() {
    SoundState::SFXOn = !SoundState::SFXOn;
    ShowSFX();
    PlayClick();
}

void MenuSoundButtons::PlayClick() {
    // With three sources or fewer the test fails (3 > 3 is false) and the click is skipped.
    if (audioSources.size() > kClickSource) audioSources[kClickSource]->PlayOneShot(buttonClick);
}

void MenuSoundButtons::ShowMusic() {
    // Without a player the choice still stands in SoundState, where a Music created later picks it
    // up in Awake.
    if (Music::MusicPlayer) Music::MusicPlayer->Mute(!SoundState::MusicOn);
    MusicImage->sprite = SoundState::MusicOn ? MusicOn : MusicOff;
}

void MenuSoundButtons::ShowSFX() {
    SoundImage->sprite = SoundState::SFXOn ? SFXOn : SFXOff;
    // The click's source is in this list too, so it is muted with the rest.
    for (AudioSource* source : audioSources) source->SetMute(!SoundState::SFXOn);
}

}  // namespace nb
