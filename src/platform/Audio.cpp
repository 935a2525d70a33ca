/*
 * Loads sound clips through libsndfile and plays them through OpenAL, or follows them on a plain
 * clock when no device can be used. A clip is read once into a cache, either decoded whole into a
 * device buffer or marked for streaming. Each source owns a main voice and a set of one-shot
 * voices, which it attaches to the world's Audio on first use; Audio then advances their shared
 * clock and feeds their streams. The device opens on another thread, so code that depends on it
 * first waits for that to finish. Teardown goes from voices to buffers to context.
 */
#include "platform/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <future>
#include <limits>
#include <map>

#include "platform/AudioStream.h"
#include "platform/Files.h"
#include "platform/Prefetch.h"
#include "platform/Register.h"
#include "platform/World.h"

namespace nb {
namespace {

// With the main voice this makes seven OpenAL sources per AudioSource. A seventh overlapping
// one-shot replaces the one started earliest.
constexpr int kOneShotVoices = 6;

// Owns every loaded clip. The pointers handed out stay valid as the map grows, and the transparent
// comparator allows lookups by string_view.
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Clips() {
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    return clips;
}

// The device opens on a thread of its own while the window opens; what needs it waits for it.
std::future<std::string>& DeviceOpening() {
    static std::future<std::string> opening;
    return opening;
}

// Taking the result leaves the future invalid, so the wait and the log message happen once per
// opening. In silent mode no future is ever set and this returns at once.
void WaitForDevice() {
    if (!DeviceOpening().valid()) return;
    if (std::string failure = DeviceOpening().get(); !failure.empty()) Log(failure);
}

// Asks OpenAL for the current context because clips hold no pointer to Audio. The answer turns
// false again once Audio has been destroyed.
bool HaveDevice() {
    WaitForDevice();
    return alcGetCurrentContext() != nullptr;
}

// Files longer than this (music, jingles) stream as they play; shorter ones (effects) are
// decoded at load. Decoding a jingle whole took longer than the rest of a scene's load.
constexpr double kStreamAboveSeconds = 2.5;
constexpr sf_count_t kReadFrames = 4096;

struct Samples {
    std::vector<short> data;
    int channels = 1;
    int rate = 44100;
    sf_count_t frames = 0;
    bool complete = true;  // the decoder ended before the limit
};

using SoundFile = std::unique_ptr<SNDFILE, int (*)(SNDFILE*)>;

// The owning pointer is built only at the end, so each failed check closes the file itself. The
// checks also protect later code: Upload knows only mono and stereo formats, and Load divides by
// the rate.
SoundFile Open(const std::string& path, SF_INFO& info) {
    SNDFILE* file = sf_open(AssetPath(path).c_str(), SFM_READ, &info);
    if (!file) throw DataError(path + ": " + sf_strerror(nullptr));
    if (info.channels < 1 || info.channels > 2) {
        sf_close(file);
        throw DataError(path + ": " + std::to_string(info.channels) +
                        " channels; only mono and stereo sounds play");
    }
    if (info.samplerate <= 0) {
        sf_close(file);
        throw DataError(path + ": no sample rate");
    }
    return SoundFile(file, sf_close);
}

// Reads up to `limit` frames, as far as the decoder goes: a damaged file's header may claim
// any number of frames, so it is never trusted for sizes.
Samples Read(SNDFILE* file, const SF_INFO& info, sf_count_t limit) {
    Samples s;
    s.channels = info.channels;
    s.rate = info.samplerate;
    while (s.frames < limit) {
        // The buffer grows one chunk at a time, so memory follows what the decoder delivers; the
        // resize after the loop trims the unused tail.
        s.data.resize(static_cast<size_t>(s.frames + kReadFrames) * s.channels);
        sf_count_t n = sf_readf_short(file, s.data.data() + s.frames * s.channels,
                                      std::min(kReadFrames, limit - s.frames));
        if (n <= 0) break;
        s.frames += n;
    }
    // A sound of exactly `limit` frames counts as incomplete, because nothing was read to show
    // that it ends there. ReadClip therefore asks for one frame more than it needs.
    s.complete = s.frames < limit;
    s.data.resize(static_cast<size_t>(s.frames) * s.channels);
    return s;
}

// Frames left to the decoder's end, read and dropped.
sf_count_t CountRest(SNDFILE* file, int channels) {
    // One buffer is reused for every read, so memory stays constant however long the rest is.
    std::vector<short> scratch(static_cast<size_t>(kReadFrames) * channels);
    sf_count_t total = 0;
    for (sf_count_t n; (n = sf_readf_short(file, scratch.data(), kReadFrames)) > 0;) total += n;
    return total;
}

Samples Decode(const std::string& path) {
    SF_INFO info{};
    SoundFile file = Open(path, info);
    // Practically no limit; the quarter leaves headroom for adding a chunk and multiplying by the
    // channel count.
    Samples s = Read(file.get(), info, std::numeric_limits<sf_count_t>::max() / 4);
    if (s.frames <= 0) throw DataError(path + ": no samples");
    return s;
}

// Gives 0 on failure, which callers take as having no buffer. The first alGetError clears any
// earlier error so that the checks concern these calls alone. OpenAL copies the samples, so the
// caller may free them afterwards.
unsigned Upload(const Samples& s) {
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(buffer, s.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.data.data(),
                 static_cast<ALsizei>(s.data.size() * sizeof(short)), s.rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

// What a clip's file holds; read on any thread.
struct ClipFile {
    int channels = 1, rate = 44100;
    sf_count_t frames = 0;
    bool streamed = false;
    Samples samples;  // the whole sound when it is decoded at load
};

// A long file with a sane header is not decoded at all. Anything else is decoded up to the
// streaming threshold, so a header claiming two hours over one second of sound still yields a
// one-second clip with its samples.
std::shared_ptr<ClipFile> ReadClip(const std::string& file) {
    SF_INFO info{};
    SoundFile sound = Open(file, info);
    auto read = std::make_shared<ClipFile>();
    read->channels = info.channels;
    read->rate = info.samplerate;
    const auto streamAbove = static_cast<sf_count_t>(kStreamAboveSeconds * info.samplerate);
    // A header's count is believed only for the length of a long file, and only when sane.
    bool believable = info.frames > 0 && info.frames <= sf_count_t{3600} * info.samplerate;
    read->frames = info.frames;
    if (!believable || read->frames <= streamAbove) {
        // At 44100 Hz the threshold is 110250 frames and the limit 110251. A sound of exactly
        // 110250 frames thus reads as complete, keeps its samples and is not streamed.
        Samples s = Read(sound.get(), info, streamAbove + 1);
        if (s.frames <= 0) throw DataError(file + ": no samples");
        // A sound past the threshold is counted to its end for its true length, but its samples
        // are dropped because it will stream.
        read->frames = s.complete ? s.frames : s.frames + CountRest(sound.get(), info.channels);
        if (s.complete) read->samples = std::move(s);
    }
    read->streamed = read->frames > streamAbove;
    return read;
}

// The value itself is unused; initialising it registers both file types during static
// initialisation.
const bool kClipsReadAhead = [] {
    const Prefetch::Kind kind{
        [](const std::string& file) -> Prefetch::Result { return ReadClip(file); },
        [](std::string_view file) { return Clips().count(file) != 0; }, nullptr,
        // About 1 µs a kilobyte, whether copied (WAV) or opened to be streamed (Ogg).
        [](const std::string& file) {
            std::error_code error;
            const auto bytes = std::filesystem::file_size(AssetPath(file), error);
            // A file whose size cannot be read costs 0 here instead of throwing; opening it
            // reports the error.
            return error ? 0L : static_cast<long>(bytes / 1024);
        }};
    Prefetch::AddKind(".wav", kind);
    Prefetch::AddKind(".ogg", kind);
    return true;
}();

}  // namespace

// A clip enters the cache only after it was read, so a failed load throws and the next call tries
// again. Without a usable read-ahead result the file is read here.
AudioClip* AudioClip::Load(std::string_view path) {
    auto& clips = Clips();
    if (auto it = clips.find(path); it != clips.end()) return it->second.get();
    std::string file(path);
    std::shared_ptr<ClipFile> read;
    try {
        read = std::static_pointer_cast<ClipFile>(Prefetch::Take(file));
    } catch (const DataError&) {
        // Read again below: libsndfile words its errors for one thread at a time.
    }
    if (!read) read = ReadClip(file);
    auto clip = std::make_unique<AudioClip>();
    clip->path_ = file;
    clip->channels = read->channels;
    clip->sampleRate = read->rate;
    clip->streamed = read->streamed;
    clip->length = static_cast<float>(read->frames) / static_cast<float>(read->rate);
    // Streamed clips carry no samples and get no buffer. Without a device the buffer stays 0, and
    // OnDevice can fill it later.
    if (read->samples.frames > 0 && HaveDevice()) clip->buffer = Upload(read->samples);
    return clips.emplace(file, std::move(clip)).first->second.get();
}

AudioClip::~AudioClip() {
    // Audio zeroes the buffers when it closes the device, so cached clips destroyed after it make
    // no OpenAL calls.
    if (buffer && HaveDevice()) alDeleteBuffers(1, &buffer);
}

// Makes the clip playable on the device, decoding it again if it has no buffer, for example
// because an earlier Audio deleted it. On failure the caller's voice runs on the clock instead.
bool AudioClip::OnDevice() {
    if (buffer || (streamed && HaveDevice())) return true;
    if (!HaveDevice() || path_.empty()) return false;
    try {
        buffer = Upload(Decode(path_));
    } catch (const DataError& e) {
        Log(e.what());
    }
    return buffer != 0;
}

// One playing sound. Every voice keeps its own clock (position in the clip at an audio-clock
// moment); with a device, whether it plays is the device's answer instead.
struct Voice {
    AudioClip* clip = nullptr;
    ALuint source = 0;
    bool onDevice = false;  // this play goes through the device
    bool active = false;    // started and not stopped (it may have run out)
    bool paused = false;
    bool heldByPause = false;  // paused by the world's pause, not by the source
    bool loop = false;
    float volumeScale = 1;
    double offset = 0;  // seconds into the clip at `since`
    double since = 0;   // audio clock
    // Start order within the source; PlayOneShot uses it to find the oldest voice.
    unsigned long long serial = 0;
    std::unique_ptr<AudioStream> stream;  // made on the first long clip played on the device
    // The order matters: the clip is null until the first Start, and onDevice is false until then.
    bool streaming() const { return onDevice && clip->streamed; }
};

struct AudioSource::Voices {
    // Null before Ready and again after ReleaseDevice. Since `woken` stays true, a source that
    // outlives its Audio does not attach again, and Play and PlayOneShot do nothing.
    Audio* audio = nullptr;
    bool woken = false;
    Voice main;
    std::array<Voice, kOneShotVoices> shots;
    unsigned long long starts = 0;
    // The values the voices play with (the fields may have been written since).
    float volume = 1, pitch = 1;
    bool mute = false, loop = false;

    template <class F>
    void ForEach(F f) {
        f(main);
        for (Voice& v : shots) f(v);
    }
    double Clock() const { return audio ? audio->clock() : 0; }
    // A negative pitch counts as 0, which makes the voice's clock position stand still.
    float Pitch() const { return std::max(pitch, 0.0f); }
    float Gain(const Voice& v) const {
        return mute ? 0.0f : std::max(volume, 0.0f) * std::max(v.volumeScale, 0.0f);
    }
    // Started at offset 1 when the clock read 10, a voice at pitch 1.5 is at 1 + 2 * 1.5 = 4
    // seconds when the clock reads 12. A paused voice stays at its stored offset.
    double Position(const Voice& v) const {
        return v.paused ? v.offset : v.offset + (Clock() - v.since) * Pitch();
    }
    // Folds the time played so far into the offset. It must run before the pitch changes or a
    // pause begins, since Position applies the current values to all the time since `since`.
    void Rebase(Voice& v) {
        v.offset = Position(v);
        v.since = Clock();
    }
    bool Playing(const Voice& v) const {
        if (!v.active || v.paused) return false;
        if (v.streaming()) return v.stream->playing();
        if (v.onDevice) {
            ALint state = AL_STOPPED;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            return state == AL_PLAYING;
        }
        return v.loop || Position(v) < v.clip->length;
    }
    void Start(Voice& v, AudioClip* clip, bool looping, float volumeScale) {
        // Must come first: Stop uses the old clip and onDevice to decide how to end the previous
        // play. OpenAL also refuses a new buffer on a source that is playing or paused.
        Stop(v);
        v.clip = clip;
        v.loop = looping;
        v.volumeScale = volumeScale;
        v.active = true;
        v.paused = false;
        v.offset = 0;
        v.since = Clock();
        v.serial = ++starts;
        // A voice without a source, or with a clip that cannot reach the device, runs on the clock
        // alone. A stream that fails to start falls back the same way.
        v.onDevice = v.source && clip->OnDevice();
        if (!v.onDevice) return;
        alSourcef(v.source, AL_GAIN, Gain(v));
        alSourcef(v.source, AL_PITCH, Pitch());
        if (clip->streamed) {
            if (!v.stream) v.stream = std::make_unique<AudioStream>();
            v.onDevice = v.stream->Start(v.source, clip->path(), looping);
            return;
        }
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(clip->buffer));
        alSourcei(v.source, AL_LOOPING, looping);
        alSourcef(v.source, AL_GAIN, Gain(v));
        alSourcef(v.source, AL_PITCH, Pitch());
        alSourcePlay(v.source);
    }
    void Stop(Voice& v) {
        // A streamed voice is also on the device, so the stream has to be asked about first.
        if (v.streaming())
            v.stream->Stop();
        else if (v.onDevice)
            alSourceStop(v.source);
        v.active = false;
    }
    // The stream lets go before its source is deleted. Resetting each voice clears its source, so
    // a second call from the AudioSource destructor, after Audio has already made the first,
    // deletes nothing.
    void ReleaseDevice() {
        ForEach([](Voice& v) {
            if (v.stream) v.stream->Release();
            if (v.source) alDeleteSources(1, &v.source);
            v = Voice{};
        });
        audio = nullptr;
    }
};

AudioSource::AudioSource() : voices_(std::make_unique<Voices>()) {}

AudioSource::~AudioSource() {
    // Detaching first keeps Audio from walking freed voices. If Audio was destroyed earlier, the
    // pointer is null and this is skipped.
    if (voices_->audio) voices_->audio->Detach(voices_.get());
    voices_->ReleaseDevice();
}

// Does its work on the first call only, so playing before Awake is fine. Returning without sources
// is a normal outcome: every source id stays 0 and the voices run on the clock.
AudioSource::Voices& AudioSource::Ready() {
    Voices& vs = *voices_;
    if (vs.woken) return vs;
    vs.woken = true;
    vs.audio = &gameObject()->world().audio();
    vs.audio->Attach(&vs);
    vs.volume = volume;
    vs.pitch = pitch;
    vs.mute = mute;
    vs.loop = loop;
    if (!vs.audio->hasDevice()) return vs;
    std::array<ALuint, 1 + kOneShotVoices> ids{};
    alGetError();
    // One call requests all seven sources, so a source gets either its full set or none.
    alGenSources(static_cast<ALsizei>(ids.size()), ids.data());
    if (alGetError() != AL_NO_ERROR) {
        static bool told = false;
        if (!told) Log("out of sound voices; further sound sources play silently");
        told = true;
        return vs;
    }
    size_t i = 0;
    vs.ForEach([&](Voice& v) {
        v.source = ids[i++];
        // Sounds are not placed in space: no distance, no panning.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    });
    return vs;
}

// Compares the public fields with the values in use and passes on only what changed, so fields may
// be written directly and take effect at the next call.
void AudioSource::Apply() {
    Voices& vs = Ready();
    if (pitch != vs.pitch) {
        // Uses the old pitch, so it must precede the assignment. After 2 seconds at pitch 1, a
        // switch to 2 would otherwise move the position to 4.
        vs.ForEach([&](Voice& v) { vs.Rebase(v); });
        vs.pitch = pitch;
        vs.ForEach([&](Voice& v) {
            if (v.onDevice) alSourcef(v.source, AL_PITCH, vs.Pitch());
        });
    }
    if (volume != vs.volume || mute != vs.mute) {
        vs.volume = volume;
        vs.mute = mute;
        vs.ForEach([&](Voice& v) {
            if (v.onDevice) alSourcef(v.source, AL_GAIN, vs.Gain(v));
        });
    }
    if (loop != vs.loop) {
        // A loop switched off finishes the round it is in.
        Voice& m = vs.main;
        vs.Rebase(m);
        // Brings the position back into the current round: 7.5 seconds into a 3-second clip
        // becomes 1.5. Unfolded, a loop switched off would count as already over on the clock.
        if (m.loop && m.clip && m.clip->length > 0) m.offset = std::fmod(m.offset, m.clip->length);
        vs.loop = m.loop = loop;
        if (m.streaming())
            m.stream->SetLoop(loop);
        else if (m.onDevice)
            alSourcei(m.source, AL_LOOPING, loop);
    }
}

// Restarts the main voice and leaves one-shots sounding. With no clip set, it just stops the main
// voice.
void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    Voices& vs = Ready();
    if (!vs.audio) return;
    Apply();
    vs.Stop(vs.main);
    if (clip) vs.Start(vs.main, clip, loop, 1);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    Voices& vs = Ready();
    if (!vs.audio) return;
    Apply();
    Voice* pick = &vs.shots[0];
    for (Voice& v : vs.shots) {
        // The first idle voice wins; if all are playing, the loop ends with the lowest serial, the
        // one started earliest.
        if (!vs.Playing(v)) {
            pick = &v;
            break;
        }
        if (v.serial < pick->serial) pick = &v;
    }
    vs.Start(*pick, oneShot, false, volumeScale);
}

// Works on the voices directly instead of through Ready, so stopping a source that was never used
// does not allocate anything.
void AudioSource::Stop() {
    voices_->ForEach([&](Voice& v) { voices_->Stop(v); });
}

void AudioSource::Pause() {
    Voices& vs = *voices_;
    vs.ForEach([&](Voice& v) {
        if (!v.active || v.paused) return;
        // The position has to be stored while the voice still counts as running; once paused,
        // Position returns the offset unchanged.
        vs.Rebase(v);
        v.paused = true;
        if (v.onDevice) alSourcePause(v.source);
    });
}

// Marks just the voices it pauses itself, so a sound the game had paused beforehand stays paused
// when the hold ends.
void AudioSource::HoldForPause(bool hold) {
    Voices& vs = *voices_;
    vs.ForEach([&](Voice& v) {
        if (hold && v.active && !v.paused && vs.Playing(v)) {
            vs.Rebase(v);
            v.paused = v.heldByPause = true;
            if (v.onDevice) alSourcePause(v.source);
        } else if (!hold && v.heldByPause) {
            v.heldByPause = v.paused = false;
            // Restarting from the present leaves the held time out. A voice held at offset 4 from
            // clock 10 to 15 continues from 4.
            v.since = vs.Clock();
            if (v.onDevice) alSourcePlay(v.source);
        }
    });
}

void AudioSource::UnPause() {
    Voices& vs = *voices_;
    vs.ForEach([&](Voice& v) {
        if (!v.paused) return;
        v.paused = false;
        v.since = vs.Clock();
        if (!v.onDevice) return;
        // Playing a source that ran out would start it again.
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state == AL_PAUSED) alSourcePlay(v.source);
    });
}

bool AudioSource::isPlaying() const {
    const Voices& vs = *voices_;
    return vs.Playing(vs.main) || std::any_of(vs.shots.begin(), vs.shots.end(),
                                              [&](const Voice& v) { return vs.Playing(v); });
}

// Unlike isPlaying, this ignores one-shots.
bool AudioSource::isPlayingClip() const { return voices_->Playing(voices_->main); }

// Reports the main voice only. On the clock, a looping clip wraps (7.5 seconds into a 3-second
// clip gives 1.5) and a finished one gives 0.
float AudioSource::time() const {
    const Voices& vs = *voices_;
    if (!vs.main.active) return 0;
    const Voice& m = vs.main;
    if (m.streaming()) return m.stream->seconds();
    if (m.onDevice) {
        ALfloat seconds = 0;
        alGetSourcef(m.source, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    double at = vs.Position(m);
    if (m.loop) return static_cast<float>(std::fmod(at, m.clip->length));
    return at < m.clip->length ? static_cast<float>(at) : 0.0f;
}

// The setters apply at once, whereas a plain write to the field waits for the next Update or Play.
void AudioSource::SetVolume(float v) {
    volume = v;
    Apply();
}

void AudioSource::SetPitch(float p) {
    pitch = p;
    Apply();
}

void AudioSource::SetMute(bool m) {
    mute = m;
    Apply();
}

void AudioSource::SetLoop(bool l) {
    loop = l;
    Apply();
}

void AudioSource::Awake() { Ready(); }

// Runs on every enable, so a source switched off and on again starts its clip from the beginning.
void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() { Apply(); }

NB_REGISTER(AudioSource, Component) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("pitch", &AudioSource::pitch);
    t.Field("loop", &AudioSource::loop);
    t.Field("mute", &AudioSource::mute);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Op("Play", &AudioSource::Play);
    t.Op("Stop", &AudioSource::Stop);
    t.Op("Pause", &AudioSource::Pause);
    t.Op("UnPause", &AudioSource::UnPause);
}

Audio::Audio(const AudioOptions& options) {
    if (options.silent) return;
    // The thread writes device_ and context_ of this object; hasDevice and the destructor wait for
    // it before reading them.
    DeviceOpening() = std::async(std::launch::async, [this] { return Open(); });
}

// The reason when there is no sound.
std::string Audio::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return "no sound device; the game runs silent";
    // Every sound source holds a few voices; ask for room beyond the default 256.
    const ALCint attributes[] = {ALC_MONO_SOURCES, 3584, ALC_STEREO_SOURCES, 512, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return "cannot start sound on the device; the game runs silent";
    }
    alDistanceModel(AL_NONE);
    // Stored only after every step has succeeded, so a non-null device_ means a working context.
    device_ = device;
    context_ = context;
    return {};
}

bool Audio::hasDevice() const {
    WaitForDevice();
    return device_ != nullptr;
}

Audio::~Audio() {
    // The opening thread uses this object, so it must finish before destruction goes on.
    WaitForDevice();
    // Sources first: a buffer still attached to one cannot be deleted.
    for (AudioSource::Voices* vs : sources_) vs->ReleaseDevice();
    sources_.clear();
    // The voices are released even without a context, because their pointers to this object must
    // be cleared.
    if (!context_) return;
    for (auto& [path, clip] : Clips()) {
        if (clip->buffer) alDeleteBuffers(1, &clip->buffer);
        // A zero buffer keeps the clip's destructor from deleting it again and lets OnDevice
        // upload it anew for a later device.
        clip->buffer = 0;
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void Audio::Update(float dt) {
    // This clock times every voice that is not on the device, so those sounds advance only as far
    // as the `dt` passed in.
    clock_ += dt;
    for (AudioSource::Voices* vs : sources_)
        vs->ForEach([](Voice& v) {
            if (v.active && !v.paused && v.streaming()) v.stream->Feed();
        });
}

// The pointer is borrowed: the AudioSource owns the voices and detaches them in its destructor.
void Audio::Attach(AudioSource::Voices* voices) { sources_.push_back(voices); }

void Audio::Detach(AudioSource::Voices* voices) { std::erase(sources_, voices); }

}  // namespace nb
