// Nibbet: starts the engine, applies the command line, runs the frame loop.
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "common/DeveloperOptions.h"
#include "common/Time.h"
#include "platform/Engine.h"
#include "platform/FieldCodec.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Render.h"
#include "platform/Replay.h"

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
        if (!cl->dataDir.empty() && !Files::SetPersistentDataPath(cl->dataDir))
            throw DataError(cl->dataDir + ": cannot use this folder for saved data");

        EngineOptions options;
        options.headless = cl->headless;
        options.dt = cl->dt;
        options.seed = cl->seed;
        Engine engine(options);
        BindGameControls(engine.input());
        std::unique_ptr<Recorder> recorder;
        if (!cl->record.empty()) {
            recorder = std::make_unique<Recorder>(cl->record);
            if (!recorder->ok()) throw DataError(cl->record + ": cannot write the record file");
        }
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
            if (replay) replay->Apply(engine.world(), engine.input(), frame);
        };
        for (; cl->frames < 0 || frame < cl->frames; ++frame) {
            engine.Frame(applyReplay);
            if (recorder) recorder->Capture(engine.input(), frame);
            if (engine.input().quitRequested() || shotFailed) break;
        }
        if (!cl->dumpState.empty()) {
            std::ofstream out(cl->dumpState);
            out << DumpState(engine.world()) << "\n";
            if (!out) throw DataError(cl->dumpState + ": cannot write the state dump");
        }
        return shotFailed ? 2 : 0;
    } catch (const DataError& e) {
        std::fprintf(stderr, "nibbet: %s\n", e.what());
        return 2;
    }
}
