/*
 * Drives one audio source through coroutines. PlayMusic and FadeOut each stop the running
 * coroutines before starting their own, so a track change and a fade-out do not pull the volume in
 * two directions. ChangeTrack and FadeOutTrack share FadeDown, and the fades read the volume back
 * from the source at each step instead of keeping a copy.
 */
#include "menu/Music.h"

#include <string>

#include "common/Time.h"
#include "menu/SoundState.h"
#include "platform/Audio.h"
#include "platform/LogOnce.h"
#include "platform/Register.h"
#include "platform/World.h"

namespace nb {

NB_REGISTER(Music, Component) {
    t.Field("musicAudioSource", &Music::musicAudioSource);
    t.Field("tracks", &Music::tracks);
    t.Field("volume", &Music::volume);
    t.Field("fadeSpeed", &Music::fadeSpeed);
    t.Field("gameOverMusic", &Music::gameOverMusic);
    t.Field("levelCompleteMusic", &Music::levelCompleteMusic);
    t.Field("gameOverVolume", &Music::gameOverVolume);
    t.Field("levelCompleteVolume", &Music::levelCompleteVolume);
    t.Op("FadeOut", &Music::FadeOut);
    t.Op("StopMusic", &Music::StopMusic);
    t.Op("PlayGameOverMusic", &Music::PlayGameOverMusic);
    t.Op("PlayLevelCompleteMusic", &Music::PlayLevelCompleteMusic);
}

void Music::Awake() {
    World& world = gameObject()->world();
    world.KeepOnLoad(gameObject());
    if (MusicPlayer && MusicPlayer != this)
        world.Destroy(gameObject());
    else if (!MusicPlayer)
        MusicPlayer = this;
    // The switch may have been set before this object existed, so the mute is taken from it here.
    musicAudioSource->SetMute(!SoundState::MusicOn);
}

Music::~Music() {
    // A later copy that removes itself must leave the reference to the player in use alone.
    if (MusicPlayer == this) MusicPlayer = nullptr;
}

void Music::PlayMusic(int track, float delay) {
    // ChangeTrack indexes `tracks` without a test of its own and relies on this one: with 10
    // tracks, 0 to 9 pass and 10 is refused.
    if (track < 0 || track >= static_cast<int>(tracks.size())) {
        LogOnce({"Music: no track ", std::to_string(track), " (", std::to_string(tracks.size()),
                 " tracks); the music stays as it is"});
        return;
    }
    // This also drops a change that is still waiting out its delay, so the last request wins.
    StopAllCoroutines();
    StartCoroutine(ChangeTrack(track, delay));
}

void Music::FadeOut() {
    StopAllCoroutines();
    StartCoroutine(FadeOutTrack());
}

void Music::StopMusic() { musicAudioSource->Stop(); }

void Music::Mute(bool mute) { musicAudioSource->SetMute(mute); }

void Music::PlayGameOverMusic() { PlayJingle(gameOverMusic, gameOverVolume); }

void Music::PlayLevelCompleteMusic() { PlayJingle(levelCompleteMusic, levelCompleteVolume); }

void Music::PlayJingle(AudioClip* jingle, float jingleVolume) {
    if (musicAudioSource->mute) return;
    // Nothing here puts the volume back afterwards; the next fade sets out from this level.
    musicAudioSource->SetVolume(jingleVolume);
    musicAudioSource->PlayOneShot(jingle);
}

Routine Music::FadeDown() {
    // At speed 0.5 a frame of 0.02 s takes off 0.01, so a fade from 1 lasts about 2 seconds. A
    // `fadeSpeed` of 0 would never end the loop.
    while (musicAudioSource->volume > 0) {
        musicAudioSource->SetVolume(musicAudioSource->volume - fadeSpeed * Time::deltaTime);
        co_await WaitEndOfFrame{};
    }
}

Routine Music::ChangeTrack(int track, float delay) {
    // The old track plays on at its volume during the delay.
    co_await WaitSeconds{delay};
    // Only a playing track fades out first; a jingle is not a track.
    if (musicAudioSource->isPlayingClip()) {
        co_await FadeDown();
        musicAudioSource->Stop();
    }
    musicAudioSource->clip = tracks[track];
    musicAudioSource->SetVolume(0);
    musicAudioSource->Play();
    while (musicAudioSource->volume < volume) {
        musicAudioSource->SetVolume(musicAudioSource->volume + fadeSpeed * Time::deltaTime);
        co_await WaitEndOfFrame{};
    }
    // The last step can overshoot: from 0.49 a step of 0.02 gives 0.51, which is set back to a
    // `volume` of 0.5.
    musicAudioSource->SetVolume(volume);
}

Routine Music::FadeOutTrack() {
    if (!musicAudioSource->isPlaying()) co_return;
    co_await FadeDown();
    musicAudioSource->Stop();
}

}  // namespace nb
