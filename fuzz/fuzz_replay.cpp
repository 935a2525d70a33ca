// Arbitrary bytes as a replay file, parsed and applied to a level as it plays: every event
// a line may hold (touches, keys, clicks, place, set) reaches the objects, and the game may
// refuse the file with a DataError naming its line, and nothing else.
// Build and run: tools/fuzz_release.sh (seeds: tests/replays).
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "common/SceneIndex.h"
#include "platform/Input.h"

namespace {
// Sugar Hills, the largest level; reloaded now and then so inputs start from a fresh one.
constexpr int kLevel = nb::SceneIndex::OfLevel(1);
// A level's frames and its dump are what costs; these keep thousands of inputs a minute.
constexpr int kInputsPerLoad = 1000;
constexpr long kMaxFrames = 8;
constexpr int kDumpEvery = 8;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nb::Engine& engine = nb::fuzz::TheEngine();
    static int sinceLoad = kInputsPerLoad;
    if (++sinceLoad > kInputsPerLoad) {
        // A fresh start: what a level keeps across loads goes too.
        engine.world().Clear();
        engine.world().LoadSceneNow(kLevel);
        sinceLoad = 0;
    }
    try {
        nb::Replay replay =
            nb::Replay::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
        long frames = std::min(replay.lastFrame() + 1, kMaxFrames);
        for (long frame = 0; frame < frames; ++frame)
            engine.Frame([&] {
                replay.Apply(engine.world(), engine.input(), frame);
                if (replay.frameDuration() > 0) engine.SetFrameDuration(replay.frameDuration());
            });
        static int sinceDump = 0;
        if (++sinceDump >= kDumpEvery && nb::DumpState(engine.world()).empty()) std::abort();
        sinceDump %= kDumpEvery;
    } catch (const nb::DataError&) {
        sinceLoad = kInputsPerLoad;  // a refused set may have left an object half-written
    }
    return 0;
}
