// The title screen as a player meets it, with the options file in a data folder of its own:
// the sound switches and their file, the fades, the demo hero's markers and its laps.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <tuple>

#include "PlayerSceneFixture.h"
#include "TempDataDir.h"
#include "app/GameSetup.h"
#include "common/SceneIndex.h"
#include "enemies/CongratulationsEnemyHit.h"
#include "menu/MenuFadeIn.h"
#include "menu/MenuSoundButtons.h"
#include "menu/Music.h"
#include "menu/SoundState.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "player/PlayerAutoInput.h"
#include "player/PlayerHealth.h"

namespace nb::test {
namespace {

using Bytes = std::vector<unsigned char>;
constexpr int kTitle = SceneIndex::kTitle, kMap = SceneIndex::kWorldMap,
              kSugarHills = SceneIndex::OfLevel(1);
// A frame is 1/60 s, so the tests turn frame counts into time: 30 frames are 0.5 s, 120 are 2 s.
// Tolerances such as 2.5f * kDt allow two whole frames either way.
constexpr float kDt = 1.0f / 60.0f;

// Works on its own copy, so the caller's bytes stay whole. A size beyond the end would pad with
// zeros instead of cutting.
Bytes CutShort(Bytes bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

// Builds the 30 bytes a stored options file must match exactly. Only the bytes at index 27 (music)
// and 28 (effects) vary, each bool becoming 0 or 1. Cutting to 27 bytes therefore loses both
// switches and the closing byte.
Bytes OptionsBytes(bool music, bool sfx) {
    return {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF,  0xFF, 0x01,
            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0F,  0x01, 0x00,
            0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, music, sfx,  0x0B};
}

// GoogleTest builds a new fixture for each test, so every test gets its own engine and data
// folder. The SoundState switches are static and outlive the fixture, which is why the constructor
// sets them again.
class TitleScene : public ::testing::Test {
protected:
    TitleScene() : engine(EngineOptions{.headless = true, .dt = kDt, .seed = 1}) {
        BindGameControls(engine.input());
        // What a fresh start of the game holds before the title reads the file.
        SoundState::MusicOn = SoundState::SFXOn = true;
    }

    World& world() { return engine.world(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    // Tests the condition before each frame and returns how many frames ran: 0 if it already held,
    // or the limit if it never did. Callers that check the count see a timeout as a failure, since
    // 120 frames make 2 s where about 0.5 s is expected.
    template <class Done>
    int FramesUntil(Done done, int limit) {
        int n = 0;
        for (; n < limit && !done(); ++n) engine.Frame();
        return n;
    }
    // Paths are looked up afresh on each call, so the helpers built on this one hold no pointer
    // across a scene load. They use the result at once, so the title must be the running scene
    // when they are called.
    GameObject* At(const std::string& path) { return world().FindPath(nullptr, path); }
    MenuFadeIn* Menu() { return At("/Menu")->GetComponent<MenuFadeIn>(); }
    MenuSoundButtons* Switches() { return At("/Menu")->GetComponent<MenuSoundButtons>(); }
    PlayerAutoInput* Demo() { return At("/Hero")->GetComponent<PlayerAutoInput>(); }
    float Alpha() { return Menu()->fadeIn->color.a; }
    bool ButtonsShown() { return At("/Menu/Buttons")->activeSelf(); }
    // Calls the button directly, with no pointer and no frame in between, so a check right after
    // it sees only what the press itself did.
    void Press(const std::string& button) {
        At("/Menu/Buttons/" + button)->GetComponent<Button>()->Press();
    }
    AudioSource* MusicSource() { return Music::MusicPlayer->musicAudioSource; }

    // Replaces the whole file. Binary mode keeps the bytes untranslated, and the temporary stream
    // closes at the end of the statement, so the file is complete when this returns.
    void Put(const Bytes& bytes) {
        std::ofstream(data.File("/options.data"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // A missing file yields no bytes, which then fails the comparison with the 30 expected ones.
    Bytes Stored() {
        std::ifstream in(data.File("/options.data"), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    /// Leaves whatever scene runs (a title stores its switches as it goes), so that the files
    /// a test puts are the ones the next title reads.
    void Leave() { world().LoadSceneNow(kMap); }
    /// The title up to its menu.
    void OpenTitle() {
        world().LoadSceneNow(kTitle);
        Frames(1);  // the menu hides its buttons as it starts
        // Depends on the frame before it: buttons not yet hidden would end this wait at once, with
        // the fade still to come.
        FramesUntil([&] { return ButtonsShown(); }, 120);
        Frames(2);  // the title track starts
    }

    // Declared before the engine, so the folder exists before the engine is built and is removed
    // only after the engine is gone.
    TempDataDir data;
    Engine engine;
};

TEST_F(TitleScene, ReadsTheOptionsIntoTheSwitchesTheMusicAndTheEffects) {
    struct Case {
        const char* name;
        // No value means that there is no file at all, as opposed to a file with bad content.
        std::optional<Bytes> stored;
        bool music, sfx;
        bool setAside;
    } cases[] = {
        {"first launch", std::nullopt, true, true, false},
        {"music only", OptionsBytes(true, false), true, false, false},
        {"effects only", OptionsBytes(false, true), false, true, false},
        {"both off", OptionsBytes(false, false), false, false, false},
        {"cut short", CutShort(OptionsBytes(false, false), 27), true, true, true},
        {"not a stream", Bytes{'h', 'e', 'l', 'l', 'o'}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Leave();
        std::filesystem::remove(data.File("/options.data"));
        // Both damaged cases look for this same name, so a copy left by the earlier one would
        // satisfy the later one.
        std::filesystem::remove(data.File("/options.data.damaged-1"));
        if (c.stored) Put(*c.stored);
        // The case before may have left the switches off, while the missing and damaged cases
        // expect the values of a fresh start.
        SoundState::MusicOn = SoundState::SFXOn = true;
        OpenTitle();
        EXPECT_EQ(SoundState::MusicOn, c.music);
        EXPECT_EQ(SoundState::SFXOn, c.sfx);
        MenuSoundButtons* s = Switches();
        EXPECT_EQ(s->MusicImage->sprite, c.music ? s->MusicOn : s->MusicOff);
        EXPECT_EQ(s->SoundImage->sprite, c.sfx ? s->SFXOn : s->SFXOff);
        EXPECT_EQ(MusicSource()->mute, !c.music);
        EXPECT_TRUE(MusicSource()->isPlaying()) << "muted music still plays on, silently";
        for (AudioSource* source : s->audioSources) EXPECT_EQ(source->mute, !c.sfx);
        // A missing or damaged file is replaced by one holding both on at once.
        if (!c.stored || c.setAside) EXPECT_EQ(Stored(), OptionsBytes(true, true));
        EXPECT_EQ(data.Has("/options.data.damaged-1"), c.setAside);
    }
}

TEST_F(TitleScene, TheSwitchesAreStoredByteForByteWhenTheTitleIsLeftAndReadAtTheNextStart) {
    for (bool music : {false, true})
        for (bool sfx : {false, true}) {
            SCOPED_TRACE(std::string(music ? "music on" : "music off") +
                         (sfx ? ", effects on" : ", effects off"));
            Leave();
            Put(OptionsBytes(true, true));
            OpenTitle();
            // A press toggles, and the stored file starts both switches on, so only a switch that
            // should end up off is pressed. For music off and effects on that is one press, and
            // the file must then hold 0 and 1.
            if (!music) Press("Music");
            if (!sfx) Press("Effects");
            Leave();
            EXPECT_EQ(Stored(), OptionsBytes(music, sfx));

            // Without this the static switches would still hold the pressed values, and the checks
            // below would pass even if the file were never read.
            SoundState::MusicOn = SoundState::SFXOn = true;  // the game starts again
            OpenTitle();
            EXPECT_EQ(SoundState::MusicOn, music);
            EXPECT_EQ(SoundState::SFXOn, sfx);
        }
}

TEST_F(TitleScene, EffectsSwitchedOffStayOffInTheScenesAfterAndMusicFollowsItsSwitch) {
    Put(OptionsBytes(false, false));
    OpenTitle();
    world().LoadSceneNow(kSugarHills);
    Frames(2);
    for (const char* path : {"/Hero", "/HeroEffects/HeroSound", "/EnemyCounter"})
        EXPECT_TRUE(At(path)->GetComponent<AudioSource>()->mute) << path;
    EXPECT_TRUE(MusicSource()->mute);

    // The level is running here, not the title, so no title stores its switches over these bytes.
    // This second half shows that the sources are muted because of the switches and not in every
    // case.
    Put(OptionsBytes(true, true));
    SoundState::MusicOn = SoundState::SFXOn = true;
    OpenTitle();
    world().LoadSceneNow(kSugarHills);
    Frames(2);
    EXPECT_FALSE(At("/Hero")->GetComponent<AudioSource>()->mute);
    EXPECT_FALSE(MusicSource()->mute);
}

TEST_F(TitleScene, SwitchingMusicBackOnResumesTheTitleTrack) {
    Put(OptionsBytes(false, true));
    OpenTitle();
    Frames(30);
    Press("Music");
    EXPECT_FALSE(MusicSource()->mute);
    EXPECT_TRUE(MusicSource()->isPlaying());
    EXPECT_EQ(MusicSource()->clip, Music::MusicPlayer->tracks[5]);
}

TEST_F(TitleScene, TheEffectsSwitchClicksOnlyWhenEffectsComeBackOn) {
    OpenTitle();
    AudioSource* click = Switches()->audioSources[3];
    // A muted source can still report that it is playing, so a click counts as heard only when
    // both conditions hold.
    auto heard = [&] { return click->isPlaying() && !click->mute; };
    Press("Effects");
    Frames(1);
    EXPECT_FALSE(heard()) << "switched off: no click is heard";
    Frames(60);
    Press("Effects");
    Frames(1);
    EXPECT_TRUE(heard());
}

// Loads the scene itself instead of using OpenTitle, because the timing has to be counted from the
// first frame.
TEST_F(TitleScene, FadesInFromWhiteThenShowsTheMenuAndStartsTheTitleTrack) {
    world().LoadSceneNow(kTitle);
    Frames(1);
    EXPECT_FALSE(ButtonsShown());
    Frames(28);  // about 0.48 s: still fully white
    EXPECT_FLOAT_EQ(Alpha(), 1);
    // Counts on from the 29 frames already run. Fading from 1 to 0 at 2 alpha a second takes 30
    // frames, so about 31 are expected here, 60 in all, and totals from 58 to 62 pass.
    const int clear = FramesUntil([&] { return Alpha() <= 0; }, 120);
    // 0.5 s of white, then 2 alpha a second: clear at about 1 s.
    EXPECT_NEAR((29 + clear) * kDt, 1.0f, 2.5f * kDt);
    Frames(2);
    EXPECT_TRUE(ButtonsShown());
    EXPECT_EQ(MusicSource()->clip, Music::MusicPlayer->tracks[5]);
}

TEST_F(TitleScene, ATapOnPlayStartsTheFadeInTheSameFrameAndLoadsTheMapASecondLater) {
    OpenTitle();
    // The PLAY button's middle, as a viewport point.
    Button* play = At("/Menu/Buttons/Play")->GetComponent<Button>();
    Vec2 min, max;
    play->CanvasRect(min, max);
    const Vec2 canvas = play->canvas()->canvasSize();
    // Halving the sum of the corners gives the centre in canvas units, and dividing by the canvas
    // size brings it into the range 0 to 1. A button from 300 to 500 on a canvas 800 wide would
    // give 400 / 800 = 0.5.
    const Vec2 middle{(min.x + max.x) / 2 / canvas.x, (min.y + max.y) / 2 / canvas.y};
    // The press is injected inside the frame, so this one frame must both handle it and start the
    // fade that the next checks look for.
    engine.Frame([&] { engine.input().InjectUiPress(middle); });
    EXPECT_TRUE(Menu()->stopFadeBounce);
    EXPECT_FALSE(ButtonsShown());
    EXPECT_FLOAT_EQ(Demo()->Horizontal, 0);
    const int white = FramesUntil([&] { return Alpha() >= 1; }, 120);
    EXPECT_NEAR(white * kDt, 0.5f, 2.5f * kDt);
    // Counts from the moment the image is fully white: half a second of fading and half a second
    // of waiting make up the whole second.
    const int loaded = FramesUntil([&] { return world().activeSceneIndex() == kMap; }, 120);
    EXPECT_NEAR(loaded * kDt, 0.5f, 2.5f * kDt);
}

TEST_F(TitleScene, PlayDuringTheDemoFadeStopsItAndFadesFromClear) {
    OpenTitle();
    Frames(120);  // the demo is well on its way
    // Starts the demo's own fade by hand instead of waiting for the end of a lap.
    Menu()->FadeBonce(Demo());
    FramesUntil([&] { return Alpha() > 0.5f; }, 120);
    Press("Play");
    // No frame has run since the press, so this is the fade's first step, 2 / 60 or about 0.033.
    // Going on from the demo fade's value would give more than 0.5.
    EXPECT_NEAR(Alpha(), 2 * kDt, 1e-5f) << "the start fade takes the image over from clear";
    const float x = At("/Hero")->transform().position().x;
    // 50 frames are about 0.83 s: past the 0.5 s the start fade needs to reach white, but short of
    // the 1 s at which the map replaces this scene and its hero.
    Frames(50);
    EXPECT_GE(At("/Hero")->transform().position().x, x)
        << "the stopped demo fade never put the demo back";
    EXPECT_GE(Alpha(), 1);
}

TEST_F(TitleScene, TheDemoLapsWithoutDriftingAndBeatsBothShiftersEveryLap) {
    OpenTitle();
    // Where the demo stands 0.5 s after each return to its start (before it runs again), and
    // where it stopped at the end of each lap.
    std::vector<Vec3> starts, ends;
    Vec3 last = At("/Hero")->transform().position();
    int sinceReset = -1;
    // The limit of 12000 frames, or 200 s, ends the loop if the demo gets stuck. The assertion
    // after the loop then reports the missing laps.
    for (int frame = 0; frame < 60 * 200 && starts.size() < 10; ++frame) {
        engine.Frame();
        const Vec3 now = At("/Hero")->transform().position();
        // Running cannot cover 10 units backwards in one frame, so such a drop is the return to
        // the start, and the position of the frame before is where the lap stopped.
        if (now.x < last.x - 10) {
            ends.push_back(last);
            sinceReset = 0;
        }
        // The count stays at -1 until the first return, so the opening run adds no start. The
        // frame of the return itself counts as 1, and the sample is taken when the count reaches
        // 30.
        if (sinceReset >= 0 && ++sinceReset == 30) starts.push_back(now);
        last = now;
    }
    // Must stop the test on failure, because the loop below indexes both lists. Each start follows
    // a recorded end, so ten starts also guarantee ten ends.
    ASSERT_EQ(starts.size(), 10u);
    // Each lap is compared with the first and not with its neighbour, so small shifts that add up
    // over the laps still show.
    for (size_t lap = 1; lap < starts.size(); ++lap) {
        SCOPED_TRACE("lap " + std::to_string(lap + 1));
        EXPECT_NEAR(starts[lap].x, starts[0].x, 1e-3f);
        EXPECT_NEAR(starts[lap].y, starts[0].y, 1e-3f);
        // Laps fall differently on the 0.02 s physics steps: within a frame's run.
        EXPECT_NEAR(ends[lap].x, ends[0].x, 5 * kDt);
    }
    EXPECT_GT(ends[0].x, 55) << "the demo ran the whole course";
    // The counter runs on over the laps: two shifters in each of ten laps make 20.
    EXPECT_EQ(At("/EnemyCounter")->GetComponent<CongratulationsEnemyHit>()->totalEnemiesHit, 20);
    EXPECT_EQ(At("/Hero")->GetComponent<PlayerHealth>()->health, 5) << "never hurt";
}

// Stands outside the fixture, whose engine is tied to kDt, and builds a folder and an engine for
// each frame rate.
TEST(TitleDemo, BeatsBothShiftersUnhurtAtAnyFrameRate) {
    for (float dt : {1.0f / 30, 1.0f / 120}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(std::lround(1 / dt))) + " frames a second");
        TempDataDir data;
        Engine engine(EngineOptions{.headless = true, .dt = dt, .seed = 1});
        engine.world().LoadSceneNow(kTitle);
        GameObject* hero = engine.world().FindPath(nullptr, "/Hero");
        // One lap: until the demo is back at its start.
        float last = hero->transform().position().x;
        // Allows 20 s of game time at either rate, about 600 frames at 30 a second and 2400 at
        // 120.
        for (int frame = 0; frame < static_cast<int>(20 / dt); ++frame) {
            engine.Frame();
            const float x = hero->transform().position().x;
            // Leaves before last is updated, so last keeps the position reached just before the
            // return to the start.
            if (x < last - 10) break;
            last = x;
        }
        EXPECT_GT(last, 55) << "the lap ended at the stop";
        GameObject* counter = engine.world().FindPath(nullptr, "/EnemyCounter");
        EXPECT_EQ(counter->GetComponent<CongratulationsEnemyHit>()->totalEnemiesHit, 2);
        EXPECT_EQ(hero->GetComponent<PlayerHealth>()->health, 5);
    }
}

// One marker area and a demo body that is moved into it and out again.
struct MarkerCase {
    // Becomes the name of the area object. Everything else about the area is the same for all
    // cases, so the name alone accounts for the different sequences.
    const char* marker;
    // (seconds after entering, Horizontal, JumpPressed, JumpReleased)
    std::vector<std::tuple<float, float, bool, bool>> timeline;
};

// Joins the player scene fixture with GoogleTest's parameter interface, so the one test body runs
// once for each marker.
class DemoMarkerTest : public PlayerSceneFixture, public ::testing::WithParamInterface<MarkerCase> {
protected:
    DemoMarkerTest() : PlayerSceneFixture(kDt) {}
};

TEST_P(DemoMarkerTest, EachEntryStartsItsSequenceOnce) {
    const MarkerCase& c = GetParam();
    // The area spans x from 4.5 to 5.5 and the demo's box is 0.5 wide, so the demo is clear of it
    // at 0 and wholly inside at 5.
    GameObject* marker = Object(c.marker, {5, 0, 0});
    marker->layer = physics.LayerFromName("CameraArea");
    auto* area = marker->AddComponent<BoxCollider2D>();
    area->isTrigger = true;
    area->size = {1, 1};
    world.Activate({marker});
    GameObject* o = Object("Demo", {0, 0, 0});
    o->layer = physics.LayerFromName("Player");
    // Without gravity the body stays where the test puts it, so it enters and leaves the area only
    // when it is moved.
    o->AddComponent<Rigidbody2D>()->gravityScale = 0;
    o->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    auto* demo = o->AddComponent<PlayerAutoInput>();
    world.Activate({o});
    Frame();
    // The timelines assume a demo at rest with JumpReleased false, so whatever the first frame set
    // is cleared before the first entry.
    demo->StopMoving();
    demo->JumpReleased = false;

    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry == 0 ? "first entry" : "second entry");
        o->transform().SetPosition({5, 0, 0});
        int frame = 0;
        // The frame count carries on from row to row, so the times in a timeline are measured from
        // the entry and must rise. The first row at 0.05 s is reached after about three frames.
        for (const auto& [at, horizontal, pressed, released] : c.timeline) {
            while (frame * kDt < at) {
                Frame();
                ++frame;
            }
            EXPECT_FLOAT_EQ(demo->Horizontal, horizontal) << c.marker << " at " << at << " s";
            EXPECT_EQ(demo->JumpPressed, pressed) << c.marker << " at " << at << " s";
            EXPECT_EQ(demo->JumpReleased, released) << c.marker << " at " << at << " s";
        }
        // Out, and back to where a fresh entry starts.
        o->transform().SetPosition({0, 0, 0});
        // Five frames are about 0.083 s, several physics steps of 0.02 s, so the exit is
        // registered before the next entry.
        Frames(5);
        // Some sequences end with a value still set: "Go" leaves Horizontal at 1 and "Jump" leaves
        // JumpReleased true. Clearing both means the second entry has to produce them again.
        demo->StopMoving();
        demo->JumpReleased = false;
    }
}

// The samples lie between the changes, not on them. "Attack" is pressed, released by 0.65 s,
// pressed again at 0.75 s and released by 0.85 s, with JumpReleased staying true from the first
// release on. "Coin" is the counterexample, an area that starts nothing. The marker names also
// become the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Markers, DemoMarkerTest,
                         ::testing::Values(
                             // Staying inside for 2 s starts nothing more.
                             MarkerCase{"Jump",
                                        {{0.05f, 0, true, false},
                                         {0.35f, 0, false, false},
                                         {1.05f, 0, false, true},
                                         {2.0f, 0, false, true}}},
                             MarkerCase{"Attack",
                                        {{0.05f, 0, true, false},
                                         {0.65f, 0, false, true},
                                         {0.75f, 0, true, true},
                                         {0.85f, 0, false, true},
                                         {2.0f, 0, false, true}}},
                             MarkerCase{"Go", {{0.9f, 0, false, false}, {1.05f, 1, false, false}}},
                             MarkerCase{"Coin",
                                        {{0.05f, 0, false, false}, {1.5f, 0, false, false}}}),
                         [](const auto& info) { return std::string(info.param.marker); });

}  // namespace
}  // namespace nb::test
