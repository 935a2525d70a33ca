#pragma once
// Sound on OpenAL Soft, files decoded with libsndfile (WAV, Ogg Vorbis); long files (music)
// stream as they play. Without a sound device (headless runs, machines with no audio)
// everything still works and is silent: sources keep time themselves, so is-playing answers
// as it would with sound.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Asset.h"
#include "platform/Reflect.h"

namespace nb {

class AudioClip : public Asset {
public:
    /// "audio/jump.wav" (WAV or Ogg Vorbis, mono or stereo), cached by path. Throws
    /// DataError naming the file when it is missing or cannot be decoded.
    static AudioClip* Load(std::string_view path);
    ~AudioClip() override;
    float length = 0;  // seconds
    int channels = 1;
    int sampleRate = 44100;
    unsigned buffer = 0;  // OpenAL buffer (0 without a device, and for streamed clips)
    /// Long files (music) are decoded a little at a time as they play, never held whole.
    bool streamed = false;

    /// True when the samples are on the current device, uploading them if a device came
    /// after the clip was loaded (they are read from the file again).
    bool OnDevice();
};

class AudioSource : public Component {
    NB_COMPONENT(AudioSource)
public:
    AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    /// Plays `clip` from the start (stopping what `clip` was playing). Nothing happens
    /// while the source is not active and enabled.
    void Play();
    void Stop();  // stops the clip and every one-shot
    void Pause();
    void UnPause();
    /// The world's pause: holds what plays where it is (hold) and lets exactly that play on
    /// (release); the source's own Pause and UnPause stay apart from it.
    void HoldForPause(bool hold);
    /// Plays a clip once over whatever plays, at volume × volumeScale and the current pitch
    /// (later changes of volume and pitch reach it too). A few one-shots play at a time;
    /// when all are busy the oldest makes room.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
    /// True while the clip or any one-shot is playing (false while paused).
    bool isPlaying() const;
    /// True while the clip itself is playing, whatever one-shots do (false while paused).
    bool isPlayingClip() const;
    /// Seconds into the clip (0 once it has ended).
    float time() const;

    void SetVolume(float v);
    void SetPitch(float p);
    void SetMute(bool m);
    void SetLoop(bool l);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;  // pushes volume/pitch/mute/loop changes made through the fields
    AudioSource();
    ~AudioSource() override;

    struct Voices;

private:
    Voices& Ready();
    void Apply();

    std::unique_ptr<Voices> voices_;
};

struct AudioOptions {
    /// No device: silent, deterministic, nothing opened.
    bool silent = false;
};

/// Owns the device and context; Update advances silent sources' clocks. Sources and clips
/// may outlive it: it takes their device voices and buffers back when it closes.
class Audio {
public:
    explicit Audio(const AudioOptions& options);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    /// Waits for the device, which opens while the rest of the game starts.
    bool hasDevice() const;
    /// Once per frame, with the frame's duration.
    void Update(float dt);
    /// Seconds of audio time advanced (silent mode), for sources' own clocks.
    double clock() const { return clock_; }

    /// Sources that use this audio sign in (when they first play or wake) and out.
    void Attach(AudioSource::Voices* voices);
    void Detach(AudioSource::Voices* voices);

private:
    std::string Open();
    void* device_ = nullptr;
    void* context_ = nullptr;
    double clock_ = 0;
    std::vector<AudioSource::Voices*> sources_;
};

}  // namespace nb
