// The death transition in small scenes: the music stops at once, the picture waits two
// seconds and then fades in over as many frames as it takes to add up more than a second,
// and the game-over buttons cope with a second press.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "level/GameInfo.h"
#include "menu/Music.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "player/DeathTransition.h"

namespace nb {
namespace {

namespace fs = std::filesystem;

// Each test builds its own headless engine with a fixed frame length, loads the small level from a
// temporary scene file and then advances time only by counting frames. The fade tests start the
// transition in the level and watch the picture's alpha and the active scene index. The button
// test goes on to the game-over scene and presses there. These indices are the keys of the build
// table, so a scene change shows up as a change of activeSceneIndex.
constexpr int kMap = 1, kGameOver = 3, kLevel = 6;  // the level's levelIndex is 2

// The transition object and its Picture both start inactive and the picture's alpha starts at 0,
// so whatever the tests see switched on or visible was caused by the transition. The object called
// MainGame is the tally that the button test looks up by name after leaving this scene.
const char* kLevelScene = R"({"objects": [
  {"prefab": "prefabs/Music.json"},
  {"name": "MainGame", "components": [{"type": "GameInfo", "levelIndex": 2}]},
  {"name": "DeathTransition", "active": false, "components": [
     {"type": "CanvasScaler"}, {"type": "AudioSource"},
     {"type": "DeathTransition", "deathTransitionImage": "Picture", "audioSource": "."}],
   "children": [{"name": "Picture", "active": false, "components": [
     {"type": "Image", "color": [1, 1, 1, 0], "size": [320, 180]}]}]}]})";

// This scene has no MainGame of its own, so one that is found here must have been carried over
// from the level.
const char* kGameOverScene = R"({"objects": [
  {"prefab": "prefabs/Music.json"},
  {"name": "GameOver", "components": [{"type": "AudioSource"},
     {"type": "DeathTransition", "audioSource": ".", "buttonPressed": "audio/ui_click.wav"}]}]})";

/// A level, a game-over scene and an empty stand-in for the map, as temporary scene files.
class DeathTransitionScenes {
public:
    // The build table has to be filled before a test loads a scene by index, so the constructor
    // writes the three files and registers them. mkdtemp replaces the X characters in place, which
    // is why the template is a writable string.
    explicit DeathTransitionScenes(float dt) : engine(EngineOptions{.headless = true, .dt = dt}) {
        std::string tmpl = (fs::temp_directory_path() / "nibbet-death-XXXXXX").string();
        dir_ = mkdtemp(tmpl.data());
        std::map<int, std::string> table;
        // The temporary stream closes at the end of its statement, so the text is fully on disk
        // before the path enters the table.
        auto write = [&](int index, const char* name, const char* text) {
            std::ofstream(dir_ / name) << text;
            table[index] = (dir_ / name).string();
        };
        write(kLevel, "level.json", kLevelScene);
        write(kGameOver, "game_over.json", kGameOverScene);
        write(kMap, "map.json", R"({"objects": []})");
        engine.world().SetBuildTable(table);
    }
    ~DeathTransitionScenes() { fs::remove_all(dir_); }

    World& world() { return engine.world(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    // The path must exist in the current scene, as the result is dereferenced at once. The lookup
    // also has to reach inactive objects, because the level's transition starts switched off.
    DeathTransition* Transition(const char* path) {
        return world().FindPath(nullptr, path)->GetComponent<DeathTransition>();
    }

    Engine engine;

private:
    fs::path dir_;
};

TEST(DeathTransition, StopsTheMusicAtOnceAndShowsItsPictureStillClear) {
    DeathTransitionScenes scenes(1.0f / 60.0f);
    scenes.world().LoadSceneNow(kLevel);
    scenes.Frames(120);  // the level's music has faded in
    AudioSource* music = Music::MusicPlayer->musicAudioSource;
    // Without this check the later expectation of silence would also hold if the music had never
    // started.
    ASSERT_TRUE(music->isPlaying());

    DeathTransition* transition = scenes.Transition("/DeathTransition");
    transition->DoDeathTransition();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(transition->gameObject()->activeSelf());
    EXPECT_TRUE(transition->deathTransitionImage->gameObject()->activeInHierarchy());
    // 110 frames of 1/60 s are about 1.83 s, just short of the two-second wait, so the alpha must
    // still be exactly 0.
    scenes.Frames(110);  // most of the two seconds the level goes on behind it
    EXPECT_EQ(transition->deathTransitionImage->color.a, 0);
    EXPECT_EQ(scenes.world().activeSceneIndex(), kLevel);
}

TEST(DeathTransition, FadesUntilTheFrameTimesAddUpToMoreThanASecond) {
    struct Case {
        const char* name;
        float dt;
    };
    // The lengths cover many small steps, steps that land exactly on one second, and a single step
    // that passes the whole fade.
    const Case cases[] = {
        {"60 frames per second", 1.0f / 60.0f},
        {"quarter-second frames", 0.25f},
        {"a frame longer than the whole fade", 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeathTransitionScenes scenes(c.dt);
        scenes.world().LoadSceneNow(kLevel);
        scenes.Frames(1);
        DeathTransition* transition = scenes.Transition("/DeathTransition");
        Image* picture = transition->deathTransitionImage;
        transition->DoDeathTransition();

        // The picture's alpha at the end of each frame until the scene changes.
        std::vector<float> alphas;
        // The guard ends the loop if the scene never changes. Even at 1/60 s it allows over 16 s,
        // far more than the wait and the fade need.
        for (int guard = 0; guard < 1000; ++guard) {
            scenes.Frames(1);
            // The picture belongs to the level, so its alpha is read only after checking that the
            // level is still the active scene.
            if (scenes.world().activeSceneIndex() != kLevel) break;
            alphas.push_back(picture->color.a);
        }
        ASSERT_EQ(scenes.world().activeSceneIndex(), kGameOver);
        auto shown = std::find_if(alphas.begin(), alphas.end(), [](float a) { return a > 0; });
        ASSERT_NE(shown, alphas.end()) << "the picture never faded in";
        // The number of fully clear frames times the frame length gives the clear time. One more
        // frame is allowed for below: with 0.25 s frames, seven clear frames give 1.75 + 0.25 =
        // 2.0 and pass, while six fail.
        float clear = (shown - alphas.begin()) * c.dt;
        EXPECT_GE(clear + c.dt, 2.0f - 1e-4f) << "the picture began to show before two seconds";
        float last = alphas.back();
        // Searching backwards for a different value skips frames that repeat the final alpha, so
        // the last real step of the fade is measured.
        auto change =
            std::find_if(alphas.rbegin(), alphas.rend(), [&](float a) { return a != last; });
        // Zero covers a recording in which every frame has the same alpha. With 0.25 s frames the
        // sum reaches exactly 1.0, which is not yet more than a second, so the fade takes another
        // step: before is 1.0 and last is 1.25. The alpha is therefore expected to pass 1 without
        // being clamped.
        float before = change == alphas.rend() ? 0 : *change;
        EXPECT_GT(last, 1.0f) << "the fade ended before a second had added up";
        EXPECT_LE(before, 1.0f) << "the fade went on after a second had added up";
        EXPECT_NEAR(last - before, c.dt, 1e-5f);
    }
}

TEST(DeathTransition, ASecondPressAfterTheTallyIsGoneKeepsTheFirstChoice) {
    struct Case {
        const char* name;
        void (DeathTransition::*first)();
        void (DeathTransition::*second)();
        // The scene that must be active at the end, which is decided by the first press alone.
        int loads;
    };
    const Case cases[] = {
        {"retry twice", &DeathTransition::RestartLevel, &DeathTransition::RestartLevel, kLevel},
        {"retry, then map", &DeathTransition::RestartLevel, &DeathTransition::LoadWorldMap, kLevel},
        {"map twice", &DeathTransition::LoadWorldMap, &DeathTransition::LoadWorldMap, kMap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeathTransitionScenes scenes(1.0f / 60.0f);
        World& world = scenes.world();
        world.LoadSceneNow(kLevel);
        scenes.Frames(1);  // the tally is kept from here on
        // Unlike LoadSceneNow, this load is carried out by the following frame, so the scene is
        // looked at only after that.
        world.LoadScene(kGameOver);
        scenes.Frames(1);
        ASSERT_NE(world.Find("MainGame"), nullptr) << "the tally did not survive the load";

        // The same pointer is used for both presses, so the GameOver object must still exist 12
        // frames (0.2 s) after the first one.
        DeathTransition* buttons = scenes.Transition("/GameOver");
        (buttons->*c.first)();
        scenes.Frames(12);
        (buttons->*c.second)();
        // Another 70 frames, about 1.17 s, give the chosen load time to finish before the scene is
        // compared.
        scenes.Frames(70);
        EXPECT_EQ(world.activeSceneIndex(), c.loads);
    }
}

}  // namespace
}  // namespace nb
