// One frame of a real level, the world map and the title (update + physics + drawing to the
// off-screen target), with the heap allocations it makes once the scene runs; and the time from
// start to the first frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "enemies/IHurtEnemy.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/World.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

nb::EngineOptions Headless() {
    nb::EngineOptions o;
    o.headless = true;
    o.dt = 1.0f / 60.0f;
    return o;
}

// The hero runs back and forth on the level's first stretch and jumps now and then, so the
// controller, the detector, the animation and the camera all work as in play.
void PlayFrame(nb::Engine& engine, long frame) {
    engine.Frame([&] {
        auto& in = engine.input();
        long t = frame % 120;
        if (t == 0) in.InjectTouch(1, nb::TouchPhase::Began, {0.75f, 0.1f});
        if (t == 55) in.InjectTouch(1, nb::TouchPhase::Ended, {0.75f, 0.1f});
        if (t == 60) in.InjectTouch(3, nb::TouchPhase::Began, {0.25f, 0.1f});
        if (t == 115) in.InjectTouch(3, nb::TouchPhase::Ended, {0.25f, 0.1f});
        if (frame % 90 == 10) in.InjectTouch(2, nb::TouchPhase::Began, {0.5f, 0.7f});
        if (frame % 90 == 30) in.InjectTouch(2, nb::TouchPhase::Ended, {0.5f, 0.7f});
    });
}

// Switches off everything the attack can beat, for the same level without its creatures.
void RemoveEnemies(nb::World& world) {
    std::vector<nb::GameObject*> all;
    world.AllObjects(all);
    for (nb::GameObject* o : all)
        if (o->GetComponent<nb::IHurtEnemy>()) o->SetActive(false);
}

void RunLevel(benchmark::State& state, bool withEnemies) {
    nb::Engine engine(Headless());
    engine.world().LoadSceneNow(static_cast<int>(state.range(0)));
    if (!withEnemies) RemoveEnemies(engine.world());
    long frame = 0;
    for (; frame < 600; ++frame) PlayFrame(engine, frame);  // warm up: pools, caches
    long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        PlayFrame(engine, frame++);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
}

void BM_LevelFrame(benchmark::State& state) { RunLevel(state, true); }
void BM_LevelFrameWithoutEnemies(benchmark::State& state) { RunLevel(state, false); }
// Sugar Hills, Gumball Gulch, Saucer Skies, Cola Caverns.
BENCHMARK(BM_LevelFrame)->DenseRange(5, 8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameWithoutEnemies)->Arg(5)->Unit(benchmark::kMicrosecond);

// The map writes its save files: they go to a folder of the benchmark's own.
void UseTemporaryDataFolder() {
    std::string folder = (std::filesystem::temp_directory_path() / "nibbet-bench-XXXXXX").string();
    if (mkdtemp(folder.data())) nb::Files::SetPersistentDataPath(folder);
}

// The map with its icons animating and the avatar standing on Sugar Hills, as on a first visit;
// the title with its demo hero running laps of the course behind the menu (the warm-up covers a
// whole lap with its fade and reset).
void BM_MenuFrame(benchmark::State& state) {
    UseTemporaryDataFolder();
    nb::Engine engine(Headless());
    engine.world().LoadSceneNow(static_cast<int>(state.range(0)));
    for (int i = 0; i < 900; ++i) engine.Frame();
    long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        engine.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
}
// The world map, the title.
BENCHMARK(BM_MenuFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        nb::Engine engine(Headless());
        engine.world().LoadSceneNow(static_cast<int>(state.range(0)));
        engine.Frame();
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}
BENCHMARK(BM_StartToFirstFrame)
    ->Arg(1)
    ->Arg(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
