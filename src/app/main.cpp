// Nibbet: starts the engine, applies the command line, runs the frame loop.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "app/RunRecordings.h"
#include "common/DeveloperOptions.h"
#include "common/Time.h"
#include "platform/Engine.h"
#include "platform/DataJson.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Render.h"
#include "platform/Replay.h"

namespace {

// Whether two paths name one file (the second need not exist yet).
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec)) return true;
    return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace nb;
    std::string error;
    auto cl = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!cl) {
        std::fprintf(stderr, "nibbet: %s\n", error.c_str());
        return 2;
    }
    if (cl->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (cl->version) {
        std::printf("nibbet %s\n", NIBBET_VERSION);
        return 0;
    }
    try {
        DeveloperOptions::enabled = cl->dev;
        std::optional<Replay> replay;
        if (!cl->replay.empty()) replay = Replay::Load(cl->replay);
        if (replay && !cl->record.empty() && SameFile(cl->record, cl->replay))
            throw DataError("--record: " + cl->record + " is the replay being played");
        if (!cl->dataDir.empty() && !Files::SetPersistentDataPath(cl->dataDir))
            throw DataError(cl->dataDir + ": cannot use this folder for saved data");

        EngineOptions options;
        options.headless = cl->headless;
        options.dt = cl->dt;
        // A replay plays frame for frame, not at the pace of this display; a recording's own
        // durations come with it.
        if (replay && options.dt == 0) options.dt = 1.0f / 60.0f;
        options.seed = cl->seed;
        options.fullscreen = cl->fullscreen;
        if (cl->windowWidth > 0) {
            options.windowWidth = cl->windowWidth;
            options.windowHeight = cl->windowHeight;
        }
        options.firstScene = cl->scene;
        Engine engine(options);
        BindGameControls(engine.input());
        // A replay holds the run's own focus losses; this window's must not add any.
        engine.input().IgnoreFocus(cl->headless || replay.has_value());
        std::unique_ptr<Recorder> recorder;
        // What the camera sees follows the picture's shape, and enemies act on what it sees:
        // a run plays again exactly at the size it was recorded at.
        const Renderer& picture = engine.renderer();
        const bool defaultSize = picture.outputWidth() == EngineOptions{}.windowWidth &&
                                 picture.outputHeight() == EngineOptions{}.windowHeight;
        const std::string playBack =
            "play back: nibbet --scene " + std::to_string(cl->scene) + " --seed " +
            std::to_string(cl->seed) +
            (defaultSize ? std::string()
                         : " --window-size " + std::to_string(picture.outputWidth()) + "x" +
                               std::to_string(picture.outputHeight())) +
            " --replay FILE";
        if (!cl->record.empty()) {
            recorder = std::make_unique<Recorder>(cl->record, playBack);
            if (!recorder->ok()) throw DataError(cl->record + ": cannot write the record file");
        } else if (!cl->headless) {
            if (std::string run = NextRunRecording(); !run.empty()) {
                recorder = std::make_unique<Recorder>(run, playBack);
                if (!recorder->ok()) {
                    Log(run + ": cannot record this run");
                    recorder.reset();
                }
            }
        }
        const bool mustRecord = !cl->record.empty();
        if (!engine.world().HasScene(cl->scene))
            throw DataError("--scene: no scene with build index " + std::to_string(cl->scene));
        engine.world().LoadSceneNow(cl->scene);

        bool shotFailed = false;
        engine.afterDraw = [&](long frame) {
            for (const auto& s : cl->screenshots)
                if (s.frame == frame && !engine.renderer().SavePng(s.file)) {
                    std::fprintf(stderr, "nibbet: %s: cannot write the screenshot\n",
                                 s.file.c_str());
                    shotFailed = true;
                }
        };
        long frame = 0;
        // Made once: a new std::function each frame would allocate for its captures.
        const std::function<void()> applyReplay = [&] {
            if (!replay) return;
            replay->Apply(engine.world(), engine.input(), frame);
            if (replay->frameDuration() > 0) engine.SetFrameDuration(replay->frameDuration());
        };
        for (; cl->frames < 0 || frame < cl->frames; ++frame) {
            engine.Frame(applyReplay);
            if (recorder) {
                recorder->Capture(engine.input(), frame, engine.lastFrameDuration());
                if (!recorder->ok()) {
                    if (mustRecord) throw DataError(cl->record + ": cannot write the record file");
                    Log("the run recording could not be written; this run is not recorded");
                    recorder.reset();
                }
            }
            if (engine.input().quitRequested() || shotFailed) break;
        }
        if (recorder && !recorder->Finish() && mustRecord)
            throw DataError(cl->record + ": cannot write the record file");
        if (!cl->dumpState.empty() &&
            !Files::WriteWhole(cl->dumpState, DumpState(engine.world()) + "\n"))
            throw DataError(cl->dumpState + ": cannot write the state dump");
        return shotFailed ? 2 : 0;
    } catch (const DataError& e) {
        std::fprintf(stderr, "nibbet: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        // Every known fault is a DataError naming its file; this is the last guard.
        std::fprintf(stderr, "nibbet: %s\n", e.what());
        return 2;
    }
}
