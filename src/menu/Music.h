#pragma once
// The one music player. Its object survives scene loads, so the music carries on from scene
// to scene; everything reaches it through Music::MusicPlayer. A track change fades the old
// track out and the new one in; every fade continues from the volume the source has now.
//
// Track numbers (prefabs/Music.json): 0 hills levels, 1 world map (and a level's default),
// 2 caves, 3 castle, 4 boss, 5 title, 6 lake, 7 gulch, 8 skies, 9 licorice.
#include <vector>

#include "platform/Reflect.h"
#include "platform/Routine.h"

namespace nb {

class AudioClip;
class AudioSource;

class Music : public Component {
    NB_COMPONENT(Music)
public:
    // Tuning (set in prefabs)
    /// Addressed by track number.
    std::vector<AudioClip*> tracks;
    /// The volume a fade-in ends at (0..1).
    float volume = 1;
    /// Volume units per second, for every fade in and out.
    float fadeSpeed = 1;
    AudioClip* gameOverMusic = nullptr;
    AudioClip* levelCompleteMusic = nullptr;
    float gameOverVolume = 1;
    float levelCompleteVolume = 1;

    // Parts (set in prefabs)
    /// Plays the tracks and the jingles; whether it loops is its own setting.
    Ref<AudioSource> musicAudioSource;

    // Run time
    /// The player in use: the first one created; null until then and after it is removed.
    static inline Ref<Music> MusicPlayer;

    /// After `delay` seconds, fades out what plays (if anything) and fades `track` in from
    /// the start. Interrupts any fade. A number outside `tracks` changes nothing (logged once).
    void PlayMusic(int track, float delay);
    /// Fades out what plays and stops it; interrupts any fade. Nothing plays: nothing changes.
    void FadeOut();
    /// Stops the source at once.
    void StopMusic();
    /// Mutes or unmutes the source; volume and fades go on unchanged.
    void Mute(bool mute);
    /// One-off jingles over whatever plays, at their own volume; skipped while muted.
    void PlayGameOverMusic();
    void PlayLevelCompleteMusic();

    /// Keeps its object across scene loads; a later copy removes itself.
    void Awake() override;
    ~Music() override;

private:
    Routine ChangeTrack(int track, float delay);
    Routine FadeOutTrack();
    /// Lowers the volume to 0 or below, one step a frame.
    Routine FadeDown();
    void PlayJingle(AudioClip* jingle, float jingleVolume);
};

}  // namespace nb
