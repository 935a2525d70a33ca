// The music player: fades that continue from the current volume, track changes, jingles,
// mute, and the one player that outlives scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "menu/Music.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"

namespace nb {
namespace {

namespace fs = std::filesystem;

// Runs the music player in a headless engine, 1/60 s at a time, and checks what its audio source
// shows: volume, clip and whether it plays. In the first fixture a test gives the player an order,
// runs frames so that fades and delays can advance, then reads the source. The second fixture
// writes two scenes to a temporary directory and loads one after the other to see which player
// remains. The fixtures reach the player through the static Music::MusicPlayer, which the last
// test needs to find null before it starts.
constexpr float kDt = 1.0f / 60.0f;

class MusicTest : public ::testing::Test {
protected:
    MusicTest() : engine(EngineOptions{.headless = true, .dt = kDt}), world(engine.world()) {
        // The static is read straight after this call with no frame in between, so the prefab's
        // player must register itself while it is being instantiated.
        Instantiate(world, "prefabs/Music.json", 0, 0);
        music = Music::MusicPlayer;
        source = music->musicAudioSource;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    /// Runs frames, recording the source's volume after each.
    std::vector<float> Trace(int n) {
        std::vector<float> volumes;
        for (int i = 0; i < n; ++i) {
            engine.Frame();
            volumes.push_back(source->volume);
        }
        return volumes;
    }
    /// Starts `track` and lets its fade-in finish.
    void PlayFully(int track) {
        // The 90 frames are 1.5 s, so volume / fadeSpeed has to stay below that or the check here
        // fails. The ASSERT also requires this helper to return void.
        music->PlayMusic(track, 0);
        Frames(90);
        ASSERT_FLOAT_EQ(source->volume, music->volume);
    }
    /// The largest change of volume from one frame to the next, starting from `from`.
    static float LargestStep(float from, const std::vector<float>& trace) {
        // `from` moves along with the trace, so rises and falls both count: from 0.5 through {0.4,
        // 0.45} the steps are 0.1 and 0.05, and the result is 0.1.
        float largest = 0;
        for (float v : trace) {
            largest = std::max(largest, std::abs(v - from));
            from = v;
        }
        return largest;
    }
    // fadeSpeed is volume per second; times the frame length it gives the volume of one fade step.
    float Step() const { return music->fadeSpeed * kDt; }
    /// The most a fade moves the volume within one frame: a sequence's first step and its
    /// first end-of-frame step fall into the same frame.
    float MostPerFrame() const { return 2 * Step() + 1e-5f; }

    // Must stay declared before `world`, which is a reference taken from it during construction.
    Engine engine;
    World& world;
    Music* music = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(MusicTest, StartsATrackFromSilenceWithAFadeInOnly) {
    music->PlayMusic(2, 0);
    std::vector<float> trace = Trace(90);
    EXPECT_EQ(source->clip, music->tracks[2]);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(trace.front(), MostPerFrame());  // began at 0, not after a fade-out
    EXPECT_LE(LargestStep(0, trace), MostPerFrame());
    // The last step may overshoot a little; then the volume is set exactly.
    EXPECT_LT(*std::max_element(trace.begin(), trace.end()), music->volume + Step() + 1e-5f);
    EXPECT_FLOAT_EQ(trace.back(), music->volume);
}

TEST_F(MusicTest, ADelayedChangeWaitsBeforeItTouchesTheSource) {
    // 1.2 s is 72 frames: after 60 the source must still be silent, after 80 it must be playing.
    music->PlayMusic(1, 1.2f);
    Frames(60);
    EXPECT_FALSE(source->isPlaying());
    Frames(20);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip, music->tracks[1]);
}

TEST_F(MusicTest, ANewTrackInterruptsAFadeOutAndGoesOnFromTheCurrentVolume) {
    PlayFully(0);
    music->FadeOut();
    Frames(15);
    float reached = source->volume;
    // These two guards make sure the fade-out is really half way; at full volume or at 0 there
    // would be nothing to interrupt and the test would prove nothing.
    ASSERT_GT(reached, 0);
    ASSERT_LT(reached, music->volume);
    music->PlayMusic(3, 0);
    // The trace starts from the volume reached, so a jump in the very first frame after the order
    // counts too. 120 frames give the volume 2 s to settle.
    std::vector<float> trace = Trace(120);
    EXPECT_LE(LargestStep(reached, trace), MostPerFrame()) << "the volume jumped";
    EXPECT_EQ(source->clip, music->tracks[3]);
    EXPECT_FLOAT_EQ(source->volume, music->volume);
}

TEST_F(MusicTest, FadeOutInterruptsAFadeInFromTheCurrentVolumeAndStops) {
    music->PlayMusic(0, 0);
    Frames(10);
    float reached = source->volume;
    ASSERT_GT(reached, 0);
    ASSERT_LT(reached, music->volume);
    music->FadeOut();
    std::vector<float> trace = Trace(60);
    EXPECT_LE(LargestStep(reached, trace), MostPerFrame());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LE(source->volume, 0);  // left at or just below 0
    // The fade stops at the first step that reaches 0 and does not clamp: with a step of 0.01, a
    // volume of 0.004 would end at -0.006, always less than one step below.
    EXPECT_GT(source->volume, -Step() - 1e-6f);
}

TEST_F(MusicTest, TheSameTrackAgainFadesOutCompletelyAndRestartsFromTheBeginning) {
    PlayFully(4);
    // The track has to be well past its beginning, or the jump back in time that marks the restart
    // could not be told from normal playing.
    ASSERT_GT(source->time(), 1.0f);
    music->PlayMusic(4, 0);
    float lastTime = source->time(), lastVolume = source->volume;
    bool restarted = false;
    for (int i = 0; i < 150 && !restarted; ++i) {
        engine.Frame();
        // A playback position lower than in the previous frame means the clip began again. A clip
        // that merely looped would look the same here, but lastVolume would then still be up and
        // fail the check below.
        if (source->time() < lastTime) {
            restarted = true;
            EXPECT_LT(source->time(), 0.1f) << "did not start again from the beginning";
            EXPECT_LE(lastVolume, Step() + 1e-5f) << "restarted before it had faded out";
            EXPECT_LE(source->volume, 2 * Step() + 1e-5f) << "did not fade in from 0";
        }
        lastTime = source->time();
        lastVolume = source->volume;
    }
    ASSERT_TRUE(restarted);
    Frames(90);
    EXPECT_EQ(source->clip, music->tracks[4]);
    EXPECT_FLOAT_EQ(source->volume, music->volume);
}

TEST_F(MusicTest, FadeOutWithNothingPlayingLeavesTheVolumeAlone) {
    source->SetVolume(0.3f);
    music->FadeOut();
    // Half a second, enough for a fade that started by mistake to show in the volume.
    Frames(30);
    EXPECT_FLOAT_EQ(source->volume, 0.3f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MusicTest, ATrackOutsideTheListPlaysNothingAndIsLoggedOnce) {
    struct Case {
        const char* name;
        int track;
    };
    // The size itself is the first index that is not valid.
    const int pastTheEnd = static_cast<int>(music->tracks.size());
    const Case cases[] = {
        {"past the end", pastTheEnd}, {"far past the end", 4711}, {"negative", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture covers both requests and the frames after them, and is read before the next
        // case opens its own.
        testing::internal::CaptureStderr();
        music->PlayMusic(c.track, 0);
        music->PlayMusic(c.track, 0);
        Frames(30);
        std::string log = testing::internal::GetCapturedStderr();
        // The trailing space keeps a number from matching the start of a longer one, as 4 would
        // match 47.
        std::string line = "no track " + std::to_string(c.track) + " ";
        size_t first = log.find(line);
        EXPECT_NE(first, std::string::npos) << log;
        // The search resumes one character after the first hit. If there was no hit, npos + 1
        // wraps to 0 and this check passes, leaving the failure to the one above.
        EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "logged twice: " << log;
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(MusicTest, ATrackOutsideTheListLeavesTheMusicAsItIs) {
    PlayFully(1);
    // Only keeps the expected message out of the test output; the text is dropped.
    testing::internal::CaptureStderr();
    music->PlayMusic(99, 0);
    Frames(30);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(source->clip, music->tracks[1]);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, music->volume);
}

TEST_F(MusicTest, MutedMusicStillFadesButSkipsTheJingles) {
    music->Mute(true);
    music->PlayMusic(0, 0);
    Frames(90);
    EXPECT_TRUE(source->mute);
    EXPECT_FLOAT_EQ(source->volume, music->volume);
    // The track has to stop first, otherwise isPlaying() would be true because of it and say
    // nothing about the jingles.
    music->StopMusic();
    music->PlayGameOverMusic();
    music->PlayLevelCompleteMusic();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, music->volume);  // not set to a jingle's volume either
}

TEST_F(MusicTest, JinglesPlayOnceOverWhateverPlaysAtTheirOwnVolume) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to these plain function pointers, and each value is
        // read from the player when it is needed.
        void (*play)(Music&);
        float (*volume)(const Music&);
        AudioClip* (*clip)(const Music&);
    };
    const Case cases[] = {
        {"game over", [](Music& m) { m.PlayGameOverMusic(); },
         [](const Music& m) { return m.gameOverVolume; },
         [](const Music& m) { return m.gameOverMusic; }},
        {"level complete", [](Music& m) { m.PlayLevelCompleteMusic(); },
         [](const Music& m) { return m.levelCompleteVolume; },
         [](const Music& m) { return m.levelCompleteMusic; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayFully(0);
        c.play(*music);
        EXPECT_FLOAT_EQ(source->volume, c.volume(*music));
        EXPECT_EQ(source->clip, music->tracks[0]) << "the track goes on under the jingle";
        // Silences the track as well, so that from here on isPlaying() speaks for the jingle
        // alone.
        music->StopMusic();
        ASSERT_FALSE(source->isPlaying());
        c.play(*music);
        // For a 3 s clip this runs 90 frames, to its middle, and the next run adds 180, ending at
        // 4.5 s. A looping jingle would still be heard then.
        Frames(int(c.clip(*music)->length * 0.5f / kDt));
        EXPECT_TRUE(source->isPlaying());
        Frames(int(c.clip(*music)->length / kDt));
        EXPECT_FALSE(source->isPlaying()) << "a jingle does not loop";
    }
}

TEST_F(MusicTest, AJingleAloneIsNoTrackSoTheNextTrackStartsAtOnce) {
    // The results screen: the level's track is gone and the win jingle plays on its own.
    music->PlayLevelCompleteMusic();
    Frames(5);
    ASSERT_TRUE(source->isPlaying());
    music->PlayMusic(1, 0);
    // Two frames are too few for a fade-out to finish, so the new clip can only be in place if
    // none was started.
    const std::vector<float> trace = Trace(2);
    EXPECT_EQ(source->clip, music->tracks[1]) << "the jingle was faded out as if it were a track";
    // isPlaying() was already true for the jingle alone and cannot show that the track has
    // started.
    EXPECT_TRUE(source->isPlayingClip());
    EXPECT_LT(trace.front(), MostPerFrame()) << "the track fades in from silence";
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(MusicTest, RemovingThePlayerClearsTheStaticReference) {
    // No frame runs afterwards, so the reference must be cleared during the destruction itself.
    // `music` and `source` dangle from here on.
    world.DestroyImmediate(music->gameObject());
    EXPECT_EQ(Music::MusicPlayer, nullptr);
}

/// Two small scenes, each with the music prefab and its own track request.
class MusicAcrossScenesTest : public ::testing::Test {
protected:
    MusicAcrossScenesTest() : engine(EngineOptions{.headless = true, .dt = kDt}) {
        std::string tmpl = (fs::temp_directory_path() / "nibbet-music-XXXXXX").string();
        // mkdtemp replaces the X's in place, which is why the template is a writable string.
        dir = mkdtemp(tmpl.data());
        auto write = [&](const char* name, int track) {
            fs::path file = dir / name;
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before its path is handed on.
            std::ofstream(file) << R"({"objects": [{"prefab": "prefabs/Music.json"},
                {"name": "Request", "components": [{"type": "ChangeMusic", "musicTack": )"
                                << track << "}]}]}";
            return file.string();
        };
        // The scenes ask for different tracks, 5 and 1, so the clip tells whose request was
        // carried out last.
        engine.world().SetBuildTable({{0, write("a.json", 5)}, {1, write("b.json", 1)}});
    }
    ~MusicAcrossScenesTest() override { fs::remove_all(dir); }

    int MusicObjects() {
        std::vector<GameObject*> all;
        engine.world().AllObjects(all);
        // Counts components instead of looking at the static, which can point to one player only
        // and would hide a second.
        return static_cast<int>(std::count_if(all.begin(), all.end(), [](GameObject* o) {
            return o->GetComponent<Music>() != nullptr;
        }));
    }

    fs::path dir;
    Engine engine;
};

TEST_F(MusicAcrossScenesTest, TheFirstPlayerSurvivesLoadsAndALaterCopyStepsAside) {
    World& world = engine.world();
    world.LoadSceneNow(0);
    Music* first = Music::MusicPlayer;
    ASSERT_NE(first, nullptr);
    // The id is kept along with the pointer because a new object could be given the address of a
    // destroyed one.
    unsigned firstObject = first->gameObject()->id();
    for (int i = 0; i < 90; ++i) engine.Frame();
    ASSERT_EQ(first->musicAudioSource->clip, first->tracks[5]);

    world.LoadScene(1);
    bool gap = false;
    for (int i = 0; i < 150; ++i) {
        engine.Frame();
        // Looked at after every frame, since a break in the middle would be over by the time the
        // loop ends.
        gap = gap || !first->musicAudioSource->isPlaying();
    }
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_EQ(Music::MusicPlayer, first);
    EXPECT_EQ(first->gameObject()->id(), firstObject);
    EXPECT_EQ(MusicObjects(), 1) << "the copy in the new scene removed itself";
    EXPECT_FALSE(gap) << "the music broke off across the load";
    // The new scene's request reached the surviving player.
    EXPECT_EQ(first->musicAudioSource->clip, first->tracks[1]);
    EXPECT_FLOAT_EQ(first->musicAudioSource->volume, first->volume);
}

// A scene started on its own (a test, --scene) may have no music player: the scene plays
// silent instead of dereferencing nothing.
TEST(MusicWithoutAPlayer, ScenesThatChangeTheMusicStillStart) {
    Engine engine(EngineOptions{.headless = true, .dt = kDt});
    ASSERT_EQ(Music::MusicPlayer, nullptr);
    // One scene holds the track request and both values of isGameOver, so each way of asking for
    // music meets the missing player.
    BuildScene(engine.world(), nlohmann::json::parse(R"({"objects": [
                   {"components": [{"type": "ChangeMusic", "musicTack": 2}]},
                   {"components": [{"type": "MusicEndScene", "isGameOver": true}]},
                   {"components": [{"type": "MusicEndScene", "isGameOver": false}]}]})"),
               "scenes/silent.json");
    // The frames let the components start and update; getting through them without a crash is the
    // main check.
    for (int i = 0; i < 3; ++i) engine.Frame();
    EXPECT_EQ(Music::MusicPlayer, nullptr);
}

}  // namespace
}  // namespace nb
