// Sound sources: is-playing timing on the sources' own clocks, the one-shot voices, clip
// loading, and the same answers from a real (null-output) device.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/Audio.h"
#include "platform/DataJson.h"
#include "platform/World.h"

namespace nb {
namespace {

namespace fs = std::filesystem;

// A clip with a length but no file or samples, enough for sources that play on their clock alone.
AudioClip ClipOf(float seconds) {
    AudioClip c;
    c.length = seconds;
    return c;
}

// A sine tone written with libsndfile; returns its path.
std::string WriteTone(const fs::path& path, int format, int channels, int rate, int frames) {
    // Zeroed first because libsndfile reads this structure when opening for writing; only rate,
    // channels and format are filled in.
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    // An EXPECT rather than an ASSERT, since ASSERT macros return without a value and this
    // function returns a string.
    EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
    // Samples are interleaved, so the buffer holds frames times channels values. Dividing the
    // index by the channel count keeps the tone's step at 0.05 radians per frame for mono and
    // stereo alike.
    std::vector<short> samples(static_cast<size_t>(frames) * channels);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<short>(8000 * std::sin(i / static_cast<double>(channels) * 0.05));
    // Counts frames, not single samples. With 0 frames the result is a file with a header and no
    // sound, which one of the loading tests uses.
    sf_writef_short(f, samples.data(), frames);
    // Closing completes the file, so it has to come before anyone loads the path.
    sf_close(f);
    return path.string();
}

// A folder of its own for one test, removed with all its contents when the object goes out of
// scope.
struct TempFolder {
    fs::path dir;
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "nibbet-audio-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, hence the modifiable local
        // string.
        dir = mkdtemp(tmpl.data());
    }
    ~TempFolder() { fs::remove_all(dir); }
};

struct SilentAudioTest : ::testing::Test {
    // Declared before the world and so destroyed after it, which keeps the audio service alive
    // while the world's sources go.
    Audio audio{AudioOptions{.silent = true}};
    World world;
    AudioClip second = ClipOf(1.0f);
    AudioClip tenth = ClipOf(0.1f);
    AudioClip tenSeconds = ClipOf(10.0f);

    void SetUp() override { world.SetServices(nullptr, nullptr, &audio, nullptr); }
    // The clip is set before activation. A null clip gives a source that is used for one-shots
    // only.
    AudioSource* Make(AudioClip* clip) {
        GameObject* o = world.CreateObject("Speaker");
        auto* s = o->AddComponent<AudioSource>();
        s->clip = clip;
        world.Activate({o});
        return s;
    }
    // Frames of 1/100 s: the sources' own per-frame work, then the audio clock.
    void Run(double seconds) {
        // Rounds the frame count, so a product that lands just below a whole number does not lose
        // a frame.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 100)); i < n; ++i) {
            // The sources' update runs before the clock moves, so a field changed between two
            // calls of Run already counts for the next hundredth of a second.
            world.RunUpdate();
            audio.Update(0.01f);
        }
    }
};

TEST_F(SilentAudioTest, PlaysForTheClipLengthOverPitch) {
    struct Case {
        float pitch, endsAfter;
    };
    // A one-second clip lasts 1 / pitch seconds: 0.5 s at pitch 2 and 2 s at pitch 0.5.
    for (Case c : {Case{1, 1.0f}, Case{2, 0.5f}, Case{0.5f, 2.0f}}) {
        AudioSource* s = Make(&second);
        s->pitch = c.pitch;
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        // Checks 0.05 s before the expected end and again 0.05 s after it, which leaves room for
        // rounding in the summed frame times.
        Run(c.endsAfter - 0.05);
        EXPECT_TRUE(s->isPlaying()) << c.pitch;
        // The time is a position in the clip, not elapsed time: at pitch 2, 0.45 s of playing
        // stands at 0.9.
        EXPECT_NEAR(s->time(), (c.endsAfter - 0.05) * c.pitch, 1e-3);
        Run(0.1);
        EXPECT_FALSE(s->isPlaying()) << c.pitch;
        EXPECT_EQ(s->time(), 0);
    }
}

TEST_F(SilentAudioTest, PitchChangedWhilePlayingSlowsOnlyTheRest) {
    AudioSource* s = Make(&second);
    s->Play();
    Run(0.5);
    s->pitch = 0.5f;  // written straight to the field: the source's frame picks it up
    // Half the clip is left and at half speed takes 1 s, so it still plays after 0.95 s and has
    // ended after 1.05 s.
    Run(0.95);
    EXPECT_TRUE(s->isPlaying());
    Run(0.1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(SilentAudioTest, LoopPlaysUntilStopped) {
    AudioSource* s = Make(&second);
    s->loop = true;
    s->Play();
    // Ten full rounds and a quarter, so the position is expected to wrap to 0.25.
    Run(10.25);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25, 1e-3);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(SilentAudioTest, LoopSwitchedOffFinishesTheRoundItIsIn) {
    AudioSource* s = Make(&second);
    s->SetLoop(true);
    s->Play();
    // 0.4 s into the fourth round, which leaves 0.6 s: the source still plays 0.55 s later and is
    // silent after 0.65 s.
    Run(3.4);
    s->SetLoop(false);
    EXPECT_TRUE(s->isPlaying());
    Run(0.55);
    EXPECT_TRUE(s->isPlaying());
    Run(0.1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(SilentAudioTest, OneShotsPlayOverTheClipWithoutCuttingIt) {
    AudioSource* s = Make(&second);
    s->Play();
    Run(0.1);
    s->PlayOneShot(&tenth);
    s->PlayOneShot(&tenth);
    Run(0.4);
    EXPECT_TRUE(s->isPlaying());
    // The position follows the clip alone; the two one-shots have come and gone without moving it.
    EXPECT_NEAR(s->time(), 0.5, 1e-3);
    Run(0.55);
    EXPECT_FALSE(s->isPlaying());

    // Play restarts the clip but leaves the one-shots; Stop ends everything.
    s->PlayOneShot(&tenSeconds);
    s->clip = &tenth;
    s->Play();
    // The new 0.1 s clip is long over, so its time reads 0, while the ten-second one-shot alone
    // keeps the source playing.
    Run(0.5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(SilentAudioTest, OneShotPitchFollowsTheSource) {
    AudioSource* s = Make(nullptr);
    s->PlayOneShot(&second);
    Run(0.5);
    // Half a second of sound remains and at pitch 2 needs 0.25 s, so the one-shot is heard after
    // 0.2 s and gone after 0.3 s.
    s->SetPitch(2);
    Run(0.2);
    EXPECT_TRUE(s->isPlaying());
    Run(0.1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(SilentAudioTest, FullPoolReusesTheOldestVoiceOnly) {
    AudioSource* s = Make(nullptr);
    // A free voice is taken before the oldest busy one.
    s->PlayOneShot(&tenSeconds);
    s->PlayOneShot(&tenth);
    Run(0.2);
    // The short one-shot has ended, so one voice of six is busy and these five fit exactly into
    // the free ones.
    for (int i = 0; i < 5; ++i) s->PlayOneShot(&tenth);
    Run(0.2);
    EXPECT_TRUE(s->isPlaying()) << "the long one-shot was cut although a voice was free";

    // Six busy voices: the seventh one-shot takes the oldest (the long one).
    for (int i = 0; i < 6; ++i) s->PlayOneShot(&tenth);
    // Five of the last six one-shots found free voices and the sixth had to displace the long one.
    // The short ones end within this 0.2 s, so any sound left would be the long one.
    Run(0.2);
    EXPECT_FALSE(s->isPlaying()) << "the oldest voice should have made room";
}

TEST_F(SilentAudioTest, TheClipPlaysOnlyWhileItsOwnVoiceDoesWhateverTheOneShotsDo) {
    AudioSource* s = Make(&second);
    s->PlayOneShot(&tenSeconds);
    Run(0.1);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(s->isPlayingClip()) << "a one-shot alone is no clip";
    s->Play();
    Run(0.1);
    EXPECT_TRUE(s->isPlayingClip());
    // The clip has now had 1.1 s and is over, but the ten-second one-shot still sounds. That
    // separates isPlayingClip from isPlaying.
    Run(1);
    EXPECT_FALSE(s->isPlayingClip()) << "the clip ended";
    EXPECT_TRUE(s->isPlaying());
    s->Play();
    s->Pause();
    EXPECT_FALSE(s->isPlayingClip());
}

TEST_F(SilentAudioTest, PauseFreezesTheClock) {
    AudioSource* s = Make(&second);
    s->Play();
    s->PlayOneShot(&second);
    Run(0.5);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Far longer than the half second left in both sounds, so they would end here if the clock
    // moved during the pause.
    Run(5);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5, 1e-3);
    Run(0.55);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(SilentAudioTest, MutedSourcesStillPlay) {
    AudioSource* s = Make(&second);
    s->SetMute(true);
    s->Play();
    Run(0.5);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(SilentAudioTest, PlayOnAwakePlaysOnEnableAndDisableStops) {
    GameObject* o = world.CreateObject("Speaker");
    auto* s = o->AddComponent<AudioSource>();
    s->clip = &second;
    s->playOnAwake = true;
    // Both the clip and playOnAwake are set before this, because switching the source on is what
    // starts the sound.
    world.Activate({o});
    EXPECT_TRUE(s->isPlaying());
    o->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // a source that is off plays nothing
    s->PlayOneShot(&second);
    EXPECT_FALSE(s->isPlaying());
    Run(0.5);
    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    // Switching on starts the clip afresh; it neither resumes the old position nor counts the time
    // spent off.
    EXPECT_EQ(s->time(), 0);
}

TEST(AudioClipLoad, ReadsWavAndOggOnce) {
    TempFolder tmp;
    struct Case {
        const char* name;
        int format, channels, rate, frames;
    };
    // Both files last half a second, 4000 / 8000 and 11025 / 22050, so one expected length serves
    // both formats.
    const Case cases[] = {{"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, 4000},
                          {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 22050, 11025}};
    for (const Case& c : cases) {
        std::string path = WriteTone(tmp.dir / c.name, c.format, c.channels, c.rate, c.frames);
        AudioClip* clip = AudioClip::Load(path);
        EXPECT_NEAR(clip->length, 0.5, 1e-3) << c.name;
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(clip->sampleRate, c.rate);
        EXPECT_EQ(clip->path(), path);
        EXPECT_EQ(clip->buffer, 0u);  // no device
        // A second load of the same path must return the same object, not an equal copy.
        EXPECT_EQ(AudioClip::Load(path), clip);
    }
}

TEST(AudioClipLoad, MissingOrBrokenFilesNameTheFile) {
    TempFolder tmp;
    std::string broken = (tmp.dir / "broken.wav").string();
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(broken) << "RIFF but nothing a decoder wants";
    std::string empty =
        WriteTone(tmp.dir / "empty.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, 0);
    // Four channels, a layout the loader is expected to refuse even though the file itself is
    // valid.
    std::string wide =
        WriteTone(tmp.dir / "wide.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4, 8000, 10);
    for (const std::string& path : {broken, empty, wide, (tmp.dir / "missing.ogg").string()}) {
        try {
            AudioClip::Load(path);
            ADD_FAILURE() << "loaded " << path;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

// A cut Ogg file claims an endless frame count: what decodes before the cut plays, and a
// cut before any sound is a file without samples.
TEST(AudioClipLoad, ACutOggLoadsWhatItHoldsOrNamesTheFile) {
    TempFolder tmp;
    std::string whole =
        WriteTone(tmp.dir / "whole.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 22050, 22050 * 4);
    std::ifstream in(whole, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int loaded = 0;
    for (int eighths = 3; eighths <= 7; ++eighths) {
        std::string cut = (tmp.dir / ("cut" + std::to_string(eighths) + ".ogg")).string();
        // Multiplies before dividing, so the cuts fall at three to seven eighths of the file.
        std::ofstream(cut, std::ios::binary).write(bytes.data(), bytes.size() * eighths / 8);
        try {
            AudioClip* clip = AudioClip::Load(cut);
            EXPECT_GT(clip->length, 0.0f);
            EXPECT_LT(clip->length, 4.0f);
            ++loaded;
        } catch (const DataError& e) {
            // Failing is allowed only with this message; any other error for a cut file fails the
            // test.
            EXPECT_NE(std::string(e.what()).find(cut + ": no samples"), std::string::npos)
                << e.what();
        }
    }
    // Without this the test would pass even if none of the cut files could be loaded.
    EXPECT_GT(loaded, 0);
}

// With OpenAL's null output the device mixes in real time; the clocks must agree with it.
TEST(DeviceAudio, AnswersMatchTheClocksOfSilentSources) {
    // Set before the Audio object opens its device. The last argument, 0, keeps a driver choice
    // already present in the environment.
    setenv("ALSOFT_DRIVERS", "null", 0);
    TempFolder tmp;
    std::string path =
        WriteTone(tmp.dir / "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 22050 * 3 / 10);
    // Held by pointer so that the test can close the device while the world's sources still exist.
    auto audio = std::make_unique<Audio>(AudioOptions{});
    ASSERT_TRUE(audio->hasDevice());
    World world;
    world.SetServices(nullptr, nullptr, audio.get(), nullptr);
    AudioClip* onDevice = AudioClip::Load(path);
    AudioClip clockOnly = ClipOf(onDevice->length);  // no file: it plays on its clock alone
    GameObject* o = world.CreateObject("Speakers");
    auto* real = o->AddComponent<AudioSource>();
    auto* clocked = o->AddComponent<AudioSource>();
    world.Activate({o});
    real->clip = onDevice;
    clocked->clip = &clockOnly;

    using Clock = std::chrono::steady_clock;
    // Starts both sources the same way and polls them for 600 ms, twice the 0.3 s tone, so both
    // must have ended by the last checks.
    auto play = [&](auto start) {
        start(real);
        start(clocked);
        EXPECT_TRUE(real->isPlaying());
        int disagree = 0;
        auto last = Clock::now();
        for (auto end = last + std::chrono::milliseconds(600); Clock::now() < end;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            auto now = Clock::now();
            // Passes the measured time, not a fixed 16 ms, because a sleep may last longer than
            // asked and the clock would fall behind the device.
            audio->Update(std::chrono::duration<float>(now - last).count());
            last = now;
            disagree += real->isPlaying() != clocked->isPlaying();
        }
        // The two may notice the end a few polls apart; more than four differing polls means that
        // the clocks have drifted.
        EXPECT_LE(disagree, 4);
        EXPECT_FALSE(real->isPlaying());
        EXPECT_FALSE(clocked->isPlaying());
    };
    play([](AudioSource* s) { s->Play(); });
    // The clip gets its device buffer by now, unlike clips loaded without a device, whose buffer
    // stays 0.
    EXPECT_NE(onDevice->buffer, 0u);

    // Without frames the clock stands still, while the device plays on and ends the sound.
    real->Play();
    clocked->Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_FALSE(real->isPlaying());
    EXPECT_TRUE(clocked->isPlaying());
    // The clock-only source is still playing and would otherwise carry over into the next
    // comparison.
    clocked->Stop();

    play([](AudioSource* s) { s->PlayOneShot(s->clip); });

    real->SetLoop(true);
    real->Play();
    // Longer than the 0.3 s tone, so only looping can keep the source playing.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(real->isPlaying());
    real->Pause();
    EXPECT_FALSE(real->isPlaying());
    real->UnPause();
    EXPECT_TRUE(real->isPlaying());
    real->Stop();
    EXPECT_FALSE(real->isPlaying());

    // The device may close before its sources go; they fall silent and stay safe to use.
    real->Play();
    audio.reset();
    EXPECT_FALSE(real->isPlaying());
    real->Play();
    real->Stop();
    // Clears the sources while clockOnly still exists; it was declared after the world and would
    // be destroyed before it.
    world.Clear();
}

// Long files stream; a file's header is never trusted for how much to read.
TEST(AudioClipLoad, LongFilesStreamAndDamagedOnesStopAtTheDecodersEnd) {
    TempFolder tmp;
    std::string shortTone =
        WriteTone(tmp.dir / "short.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 8000, 8000 * 2);
    // Twelve seconds must be streamed and two must not, so the loader's limit has to lie between
    // them.
    std::string longTone =
        WriteTone(tmp.dir / "long.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 8000, 8000 * 12);
    EXPECT_FALSE(AudioClip::Load(shortTone)->streamed);
    AudioClip* streamed = AudioClip::Load(longTone);
    EXPECT_TRUE(streamed->streamed);
    EXPECT_NEAR(streamed->length, 12, 0.05);

    // Cut short in the middle of a page: the header's count (from the last page) is gone.
    std::string cut = (tmp.dir / "cut.ogg").string();
    {
        std::ifstream in(longTone, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::ofstream(cut, std::ios::binary).write(bytes.data(), bytes.size() / 3);
    }
    // Either outcome is accepted: a clip shorter than the whole tone, or an error that names the
    // cut file.
    try {
        AudioClip* c = AudioClip::Load(cut);
        EXPECT_GT(c->length, 0);
        EXPECT_LT(c->length, 12);
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find(cut), std::string::npos) << e.what();
    }
}

// A streamed clip on the (null-output) device: it plays, keeps its place, loops without
// stopping and ends at the decoder's end. High pitch keeps the wait short.
TEST(DeviceAudio, StreamedClipsPlayLoopAndEnd) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    TempFolder tmp;
    std::string path =
        WriteTone(tmp.dir / "music.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 8000, 8000 * 11);
    auto audio = std::make_unique<Audio>(AudioOptions{});
    ASSERT_TRUE(audio->hasDevice());
    World world;
    world.SetServices(nullptr, nullptr, audio.get(), nullptr);
    AudioClip* clip = AudioClip::Load(path);
    // Stops here if the 11 s clip was not streamed, because the rest would then test the wrong
    // kind of playback.
    ASSERT_TRUE(clip->streamed);
    GameObject* o = world.CreateObject("Speaker");
    auto* s = o->AddComponent<AudioSource>();
    world.Activate({o});
    s->clip = clip;
    s->SetPitch(8);  // 11 s in under 1.4 s

    using Clock = std::chrono::steady_clock;
    // Feeds the stream as frames would; returns how often it was found not playing.
    auto run = [&](double seconds) {
        int silent = 0;
        auto last = Clock::now();
        for (auto end = last + std::chrono::duration<double>(seconds); Clock::now() < end;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            auto now = Clock::now();
            // Update must keep being called while a streamed clip plays, since it supplies the
            // next pieces of sound.
            audio->Update(std::chrono::duration<float>(now - last).count());
            last = now;
            silent += !s->isPlaying();
        }
        return silent;
    };
    s->Play();
    EXPECT_EQ(run(0.6), 0);
    float at = s->time();
    // 0.6 s at pitch 8 is about 4.8 s of the clip; the bound of 2 leaves room for a slow start.
    EXPECT_GT(at, 2);
    EXPECT_LT(at, clip->length);
    // Together with the first run this makes 2.1 s, past the 1.375 s that the clip needs, so the
    // last polls must find silence.
    EXPECT_GT(run(1.5), 0);  // it ended
    EXPECT_FALSE(s->isPlaying());

    s->SetLoop(true);
    s->Play();
    // Two seconds at pitch 8 cover 16 s of sound, once past the clip's end at 11 s. Zero silent
    // polls means that the loop leaves no gap.
    EXPECT_EQ(run(2.0), 0);  // past the end and round again
    EXPECT_LT(s->time(), clip->length);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    world.Clear();
}

}  // namespace
}  // namespace nb
