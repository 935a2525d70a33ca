/*
 * Times a scene's load in a newly started process, so that nothing an earlier load cached can
 * shorten it. Registration gives each scene in the build table a benchmark, whose iterations start
 * the given executable again with --first-load. That child runs RunFirstLoad and prints its
 * figures to stdout, which the parent reads through a pipe. Only the load counts as benchmark
 * time; engine start and first frame become counters.
 */
#include "SceneFirstLoad.h"

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Render.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"

extern char** environ;

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct Figures {
    double engine = 0, load = 0, frame = 0;
};

// Runs the child and reads its one line; false when it failed.
bool RunChild(const std::string& self, int scene, const std::string& dataFolder, Figures& out) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout becomes the pipe, so anything else it printed before the figures would
    // make the sscanf below fail.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    // Kept in a local because argv points into its buffer until the spawn.
    std::string index = std::to_string(scene);
    char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>("--first-load"),
                    index.data(), const_cast<char*>(dataFolder.c_str()), nullptr};
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds this write end, read can't report end of file and the loop below
    // would never finish.
    close(pipeEnds[1]);
    std::string text;
    char chunk[256];
    for (ssize_t n; (n = read(pipeEnds[0], chunk, sizeof chunk)) > 0;) text.append(chunk, n);
    close(pipeEnds[0]);
    if (spawned != 0) return false;
    int status = 0;
    // Waiting only after the pipe is drained means the child can't be stuck writing to a full one.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::sscanf(text.c_str(), "%lf %lf %lf", &out.engine, &out.load, &out.frame) == 3;
}

void SceneFirstLoad(benchmark::State& state, std::string self, std::string dataFolder) {
    const int scene = static_cast<int>(state.range(0));
    Figures f;
    for (auto _ : state) {
        if (!RunChild(self, scene, dataFolder, f)) {
            state.SkipWithError("the child process failed");
            return;
        }
        // Manual time is in seconds, so a load of 16 ms is passed as 0.016.
        state.SetIterationTime(f.load / 1000);
    }
    state.counters["engine_ms"] = f.engine;
    state.counters["first_frame_ms"] = f.frame;
    state.SetLabel("target <= 16 ms");
}

}  // namespace

int RunFirstLoad(int scene, const std::string& dataFolder) {
    nb::Files::SetPersistentDataPath(dataFolder);
    nb::EngineOptions options;
    options.headless = true;
    options.dt = 1.0f / 60.0f;
    auto t0 = Clock::now();
    nb::Engine engine(options);
    const double engineMs = MsSince(t0);
    t0 = Clock::now();
    engine.world().LoadSceneNow(scene);
    const double loadMs = MsSince(t0);
    engine.afterDraw = [&engine](long) { engine.renderer().Compose(); };
    t0 = Clock::now();
    engine.Frame();
    // The frame's time is taken while the arguments are evaluated, so it leaves out the printing.
    std::printf("%.3f %.3f %.3f\n", engineMs, loadMs, MsSince(t0));
    return 0;
}

void RegisterSceneFirstLoads(const std::string& self, const std::string& dataFolder) {
    // As text "10" sorts before "2"; as integers, 2 comes first.
    std::set<int> scenes;  // in build order, not the table's order of names
    for (const auto& [index, path] : nb::LoadJsonAsset("project.json").at("build").items())
        scenes.insert(std::stoi(index));
    for (int scene : scenes)
        benchmark::RegisterBenchmark("BM_SceneFirstLoadFresh", SceneFirstLoad, self, dataFolder)
            ->Arg(scene)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);
}

}  // namespace bench
