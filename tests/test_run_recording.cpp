// A windowed run records itself: played back (windowed or headless) the recording must run
// the very same frames, uneven frame times, held keys and touches included.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "TempDataDir.h"
#include "app/GameSetup.h"
#include "app/RunRecordings.h"
#include "common/SceneIndex.h"
#include "level/Coin.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Replay.h"
#include "platform/World.h"

namespace nb {
namespace {

constexpr int kSugarHills = SceneIndex::OfLevel(1);
constexpr long kFrames = 900;

struct Played {
    std::string dump;
    Vec3 hero;
};

Played Finish(Engine& engine) {
    GameObject* hero = engine.world().FindPath(nullptr, "/Hero");
    return {DumpState(engine.world()), hero ? hero->transform().position() : Vec3{}};
}

// A display that stutters: frames from a third of a 60 Hz frame to a long hitch.
float MeasuredDuration(long frame) {
    if (frame % 97 == 50) return 0.1f;
    return (1.0f / 60.0f) * (0.35f + static_cast<float>((frame * 7919) % 100) / 80.0f);
}

// Runs Sugar Hills as a player would: keys held for many frames, a tap on the screen.
// Each run starts as a fresh game does: the coins' last pickup time, which carries from level
// to level, would otherwise carry from the first run into the second.
void FreshStart() { Coin::lastPickupTime = 0; }

Played PlayAndRecord(const std::string& file) {
    FreshStart();
    test::TempDataDir data;
    Engine engine(EngineOptions{.headless = true});
    BindGameControls(engine.input());
    engine.world().LoadSceneNow(kSugarHills);
    Recorder recorder(file);
    Input& input = engine.input();
    for (long frame = 0; frame < kFrames; ++frame) {
        engine.Frame([&] {
            engine.SetFrameDuration(MeasuredDuration(frame));
            if (frame == 60) input.InjectKey("right", true);
            if (frame == 200 || frame == 420) input.InjectKey("up", true);
            if (frame == 215 || frame == 470) input.InjectKey("up", false);
            if (frame == 300) input.InjectTouch(0, TouchPhase::Began, {0.5f, 0.7f});
            if (frame == 301) input.InjectTouch(0, TouchPhase::Ended, {0.5f, 0.7f});
            if (frame == 600) input.InjectKey("right", false);
            if (frame == 640) input.InjectKey("left", true);
            if (frame == 641) input.InjectKey("left", false);  // a tap of one frame
        });
        recorder.Capture(input, frame, engine.lastFrameDuration());
    }
    EXPECT_TRUE(recorder.Finish());
    return Finish(engine);
}

Played PlayBack(const std::string& file, bool withFrameTimes) {
    FreshStart();
    test::TempDataDir data;
    Engine engine(EngineOptions{.headless = true, .dt = 1.0f / 60.0f});
    BindGameControls(engine.input());
    engine.world().LoadSceneNow(kSugarHills);
    Replay replay = Replay::Load(file);
    for (long frame = 0; frame < kFrames; ++frame)
        engine.Frame([&] {
            replay.Apply(engine.world(), engine.input(), frame);
            if (withFrameTimes && replay.frameDuration() > 0)
                engine.SetFrameDuration(replay.frameDuration());
        });
    return Finish(engine);
}

TEST(RunRecording, PlaysTheRunAgainExactly) {
    test::TempDataDir folder;
    std::string file = (folder.path() / "run.txt").string();
    Played recorded = PlayAndRecord(file);
    ASSERT_GT(recorded.hero.x, 2.0f) << "the hero must have gone somewhere";
    Played again = PlayBack(file, true);
    EXPECT_EQ(again.dump, recorded.dump);
    // The frame times are what makes it the same run.
    Played evenFrames = PlayBack(file, false);
    EXPECT_NE(evenFrames.hero.x, recorded.hero.x);
}

TEST(RunRecording, KeepsTheLastFiveRuns) {
    test::TempDataDir data;
    std::vector<std::string> runs;
    for (int i = 0; i < 7; ++i) {
        runs.push_back(NextRunRecording());
        Recorder(runs.back()).Finish();
    }
    for (int i = 0; i < 7; ++i) EXPECT_EQ(std::filesystem::exists(runs[i]), i >= 2) << runs[i];
    EXPECT_EQ(runs.back(), Files::DataFile("/runs/run-7.txt"));
}

}  // namespace
}  // namespace nb
