// Pausing a real level in the real frame loop: what stands still, that the game goes on as if
// it had never paused, the menu's choices, the window's focus, and the title's quit question.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "TempDataDir.h"
#include "app/GameSetup.h"
#include "common/SceneIndex.h"
#include "common/Time.h"
#include "level/GameInfo.h"
#include "menu/Music.h"
#include "menu/SoundState.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Replay.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "player/PlayerMobileInput.h"
#include "worldmap/save/OptionsFile.h"

namespace nb::test {
namespace {

constexpr int kSugarHills = SceneIndex::OfLevel(1);

// The hero runs right from frame 10 and jumps at frame 70; the music starts 1.2 s in.
constexpr const char* kRunAndJump = "10 hold right\n70 key up\n";

class PausedLevel : public ::testing::Test {
protected:
    PausedLevel() { Start(); }

    /// A new game in Sugar Hills: a fresh engine, so nothing of an earlier run is left.
    void Start() {
        engine.reset();
        engine = std::make_unique<Engine>(
            EngineOptions{.headless = true, .dt = 1.0f / 60.0f, .seed = 1});
        BindGameControls(engine->input());
        SoundState::MusicOn = SoundState::SFXOn = true;
        engine->world().LoadSceneNow(kSugarHills);
    }

    World& world() { return engine->world(); }
    Input& input() { return engine->input(); }
    GameObject* At(const std::string& path) { return world().FindPath(nullptr, path); }
    bool MenuShown() { return At("/PauseMenu/Menu")->activeInHierarchy(); }
    Rigidbody2D* Hero() { return At("/Hero")->GetComponent<Rigidbody2D>(); }
    GameInfo* Tally() { return At("/MainGame")->GetComponent<GameInfo>(); }
    AudioSource* MusicSource() { return Music::MusicPlayer->musicAudioSource; }

    /// Plays `frames` frames of replay lines (frames counted from this call).
    void Play(const std::string& lines, int frames) {
        Replay replay = Replay::Parse(lines, "pause scenario");
        for (int i = 0; i < frames; ++i) engine->Frame([&] { replay.Apply(world(), input(), i); });
    }
    void Frames(int n) { Play("", n); }
    /// A key pressed in one frame and let go in the next.
    void Key(const char* key) { Play(std::string("0 key ") + key + "\n", 2); }

    /// The whole world as the state dump has it, less the frame counter.
    nlohmann::json State() {
        nlohmann::json state = nlohmann::json::parse(DumpState(world()));
        state.erase("frame");
        return state;
    }

    TempDataDir data;
    std::unique_ptr<Engine> engine;
};

TEST_F(PausedLevel, PausingHoldsTimePhysicsMusicAndTallyAndResumeGoesOnExactly) {
    // Paused by P at frame 100, resumed by Escape at frame 160: from the frame after that
    // one, the level plays the frames it would have played from frame 101 on.
    Play(std::string(kRunAndJump) + "100 key p\n", 101);
    ASSERT_TRUE(world().paused());
    ASSERT_TRUE(MenuShown());
    ASSERT_TRUE(MusicSource()->isPlaying()) << "the level's music should have started";
    const float levelTime = Time::timeSinceLevelLoad;
    const Vec2 at = Hero()->position(), velocity = Hero()->velocity();
    const float song = MusicSource()->time();
    const int coins = Tally()->currentCoinCount;
    for (int i = 0; i < 59; ++i) {
        Frames(1);
        ASSERT_TRUE(world().pausedNow());
        EXPECT_EQ(Time::timeSinceLevelLoad, levelTime);
        EXPECT_EQ(Hero()->position(), at);
        EXPECT_EQ(Hero()->velocity(), velocity);
        EXPECT_EQ(MusicSource()->time(), song);
        EXPECT_FALSE(MusicSource()->isPlaying());
    }
    EXPECT_EQ(Tally()->currentCoinCount, coins);
    Play("0 key escape\n", 1);  // the 60th paused frame
    EXPECT_FALSE(MenuShown());
    Frames(80);
    EXPECT_TRUE(MusicSource()->isPlaying());
    const nlohmann::json paused = State();

    Start();  // the same run without the pause
    Play(kRunAndJump, 101 + 80);
    EXPECT_EQ(paused, State());
}

TEST_F(PausedLevel, TheOnScreenButtonPausesWithoutMakingTheHeroJump) {
    Frames(100);
    Vec2 min, max;
    auto* button = At("/PauseMenu/PauseButton")->GetComponent<UIElement>();
    button->CanvasRect(min, max);
    const Vec2 canvas = button->canvas()->canvasSize();
    const Vec2 middle{(min.x + max.x) / 2 / canvas.x, (min.y + max.y) / 2 / canvas.y};
    ASSERT_GE(middle.y, 0.3f) << "the button lies in the jump area, which is the point";
    engine->Frame([&] { input().InjectTouch(3, TouchPhase::Began, middle); });
    auto* hero = At("/Hero")->GetComponent<PlayerMobileInput>();
    EXPECT_FALSE(hero->isJumpDown);
    EXPECT_EQ(hero->jumpCount, 0);
    EXPECT_TRUE(world().paused());
    engine->Frame([&] { input().InjectTouch(3, TouchPhase::Ended, middle); });
    Key("escape");
    Frames(30);
    EXPECT_EQ(hero->jumpCount, 0);
    EXPECT_FALSE(hero->isJumpDown);
}

TEST_F(PausedLevel, TheMenuIsChosenByKeysAndItsChoicesAct) {
    struct Case {
        int downs;  // presses of Down from the first entry
        int scene;  // -1: stays in the level
        bool paused, musicOn, sfxOn;
    } cases[] = {
        {0, -1, false, true, true},           // resume
        {1, kSugarHills, false, true, true},  // retry
        {2, SceneIndex::kWorldMap, false, true, true},
        {3, -1, true, false, true},  // music off, the menu stays
        {4, -1, true, true, false},  // sound effects off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.downs);
        Start();
        Frames(90);
        Tally()->currentCoinCount = 7;  // a try under way
        Key("pad_start");
        ASSERT_TRUE(MenuShown());
        for (int i = 0; i < c.downs; ++i) Key("down");
        Key("return");
        Frames(2);
        if (c.scene >= 0) {
            EXPECT_EQ(world().activeSceneIndex(), c.scene);
            if (c.scene == kSugarHills) {
                EXPECT_EQ(Tally()->currentCoinCount, 0);
            }
        } else {
            EXPECT_EQ(world().paused(), c.paused);
            EXPECT_EQ(MenuShown(), c.paused);
        }
        EXPECT_FALSE(world().pausedNow() && c.scene >= 0);
        EXPECT_EQ(SoundState::MusicOn, c.musicOn);
        EXPECT_EQ(SoundState::SFXOn, c.sfxOn);
        if (c.downs >= 3) {
            std::optional<SoundOptions> stored = ReadOptions();
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->musicOn, c.musicOn);
            EXPECT_EQ(stored->sfxOn, c.sfxOn);
        }
    }
}

TEST_F(PausedLevel, TheSoundSwitchesActOnTheLevelAtOnce) {
    Frames(90);
    Key("p");
    Key("down"), Key("down"), Key("down");
    Key("return");  // music off
    EXPECT_TRUE(MusicSource()->mute);
    Key("down");
    Key("return");  // effects off
    EXPECT_TRUE(At("/HeroEffects/HeroSound")->GetComponent<AudioSource>()->mute);
    EXPECT_EQ(At("/PauseMenu/Menu/Music/Label")->GetComponent<Text>()->text, "MUSIC: OFF");
    EXPECT_EQ(At("/PauseMenu/Menu/Sound/Label")->GetComponent<Text>()->text, "SOUND: OFF");
    Key("return");  // and on again
    EXPECT_FALSE(At("/HeroEffects/HeroSound")->GetComponent<AudioSource>()->mute);
}

TEST_F(PausedLevel, QuitAsksTheGameToEnd) {
    Frames(10);
    Key("escape");
    for (int i = 0; i < 5; ++i) Key("down");
    EXPECT_FALSE(input().quitRequested());
    Key("return");
    EXPECT_TRUE(input().quitRequested());
}

SDL_Event FocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

TEST_F(PausedLevel, LosingFocusPausesUnlessFocusIsIgnored) {
    Frames(10);
    input().IgnoreFocus(true);  // as in headless runs and replays
    engine->Frame([&] { input().HandleEvent(FocusLost()); });
    Frames(2);
    EXPECT_FALSE(world().paused());
    input().IgnoreFocus(false);
    engine->Frame([&] { input().HandleEvent(FocusLost()); });
    EXPECT_TRUE(world().paused());
    // Focus coming back does not resume: the player does.
    Frames(5);
    EXPECT_TRUE(world().pausedNow());
}

TEST_F(PausedLevel, AFocusLossIsRecordedSoItsReplayPausesToo) {
    const std::string file = (data.path() / "run.txt").string();
    {
        Recorder recorder(file);
        for (long f = 0; f < 20; ++f) {
            engine->Frame([&] {
                if (f == 12) input().HandleEvent(FocusLost());
            });
            recorder.Capture(input(), f, 1.0f / 60.0f);
        }
        ASSERT_TRUE(recorder.Finish());
    }
    ASSERT_TRUE(world().pausedNow());
    const nlohmann::json recorded = State();

    Start();
    input().IgnoreFocus(true);
    Replay replay = Replay::Load(file);
    for (long f = 0; f < 20; ++f) engine->Frame([&] { replay.Apply(world(), input(), f); });
    EXPECT_TRUE(world().pausedNow());
    EXPECT_EQ(State(), recorded);
}

class TitleQuit : public ::testing::Test {
protected:
    TitleQuit() : engine(EngineOptions{.headless = true, .dt = 1.0f / 60.0f, .seed = 1}) {
        BindGameControls(engine.input());
        engine.world().LoadSceneNow(SceneIndex::kTitle);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    void Key(const char* key) {
        engine.Frame([&] { engine.input().InjectKey(key, true); });
        engine.Frame([&] { engine.input().InjectKey(key, false); });
    }
    bool Asked() { return engine.world().FindPath(nullptr, "/QuitConfirm/Question")->activeSelf(); }

    TempDataDir data;
    Engine engine;
};

TEST_F(TitleQuit, EscapeAsksAndOnlyYesQuits) {
    Frames(90);
    Key("escape");
    ASSERT_TRUE(Asked());
    EXPECT_TRUE(engine.world().pausedNow());
    Key("right");  // onto NO
    Key("return");
    EXPECT_FALSE(Asked());
    EXPECT_FALSE(engine.input().quitRequested());
    Frames(2);
    EXPECT_FALSE(engine.world().pausedNow());
    EXPECT_NE(engine.world().activeSceneIndex(), SceneIndex::kWorldMap)
        << "the Enter that answered must not also press PLAY";
    Key("escape");
    Key("escape");  // a second Escape takes the question back
    EXPECT_FALSE(Asked());
    Key("escape");
    Key("return");  // YES is chosen first
    EXPECT_TRUE(engine.input().quitRequested());
}

}  // namespace
}  // namespace nb::test
