// The frame a player gets: update, physics, drawing of the world and the UI and the
// magnification onto a 1280 x 720 output with SDL's software renderer, for every level, the
// world map and the title; with the allocations it makes once the scene runs, counted at
// malloc so that SDL, OpenAL and the C++ library are all seen. Then what each added coin or
// enemy costs, and the time from start to the first frame.
//
// Each figure carries its target in its label.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "boss/GummyBearBoss.h"
#include "boss/GummyBearGumDropSpawner.h"
#include "common/SceneIndex.h"
#include "enemies/IHurtEnemy.h"
#include "level/Coin.h"
#include "level/SwitchBlock.h"
#include "platform/Asset.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "SceneFirstLoad.h"

// Every allocation of the process goes through these, whoever asks for it.
namespace {
std::atomic<long> allocations{0};
}

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);

void* malloc(size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
void* calloc(size_t count, size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, n);
}
void* realloc(void* p, size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) { return memalign(alignment, n); }
int posix_memalign(void** out, size_t alignment, size_t n) {
    void* p = memalign(alignment, n);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTitle = 0, kMap = 1, kSugarHills = 5;

// The map and the title write save files: they go to a folder of the benchmark's own.
void UseTemporaryDataFolder() {
    static bool done = false;
    if (done) return;
    done = true;
    std::string folder = (std::filesystem::temp_directory_path() / "nibbet-bench-XXXXXX").string();
    if (mkdtemp(folder.data())) nb::Files::SetPersistentDataPath(folder);
}

// Headless, but every frame composed onto the output as a window shows it.
struct Game {
    nb::Engine engine;
    long frame = 0;

    explicit Game(int scene) : engine(Options()) {
        UseTemporaryDataFolder();
        engine.afterDraw = [this](long) { engine.renderer().Compose(); };
        auto t0 = Clock::now();
        engine.world().LoadSceneNow(scene);
        firstLoadSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
    }
    double firstLoadSeconds = 0;
    static nb::EngineOptions Options() {
        nb::EngineOptions o;
        o.headless = true;
        o.dt = 1.0f / 60.0f;
        return o;
    }

    // In a level the hero runs back and forth on the first stretch and jumps now and then,
    // so the controller, the detector, the animation and the camera all work as in play.
    void Play() {
        // One pointer captured: std::function keeps it without allocating.
        engine.Frame([this] {
            auto& in = engine.input();
            long t = frame % 120;
            if (t == 0) in.InjectTouch(1, nb::TouchPhase::Began, {0.75f, 0.1f});
            if (t == 55) in.InjectTouch(1, nb::TouchPhase::Ended, {0.75f, 0.1f});
            if (t == 60) in.InjectTouch(3, nb::TouchPhase::Began, {0.25f, 0.1f});
            if (t == 115) in.InjectTouch(3, nb::TouchPhase::Ended, {0.25f, 0.1f});
            if (frame % 90 == 10) in.InjectTouch(2, nb::TouchPhase::Began, {0.5f, 0.7f});
            if (frame % 90 == 30) in.InjectTouch(2, nb::TouchPhase::Ended, {0.5f, 0.7f});
        });
        ++frame;
    }
    void Idle() {
        if (beforeIdleFrame) beforeIdleFrame();
        engine.Frame();
        ++frame;
    }
    /// What a scene needs done before each frame nobody plays (set once, before measuring).
    std::function<void()> beforeIdleFrame;
    void Run(bool play, int frames) {
        for (int i = 0; i < frames; ++i) play ? Play() : Idle();
    }
};

// Runs the measured frames and reports the allocations per frame beside the time.
void Measure(benchmark::State& state, Game& game, bool play, double targetMs) {
    long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        play ? game.Play() : game.Idle();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
    char label[64];
    std::snprintf(label, sizeof label, "target <= %.2f ms, 0 allocs", targetMs);
    state.SetLabel(label);
}

// Switches off everything the attack can beat, for the same level without its creatures.
void RemoveEnemies(nb::World& world) {
    std::vector<nb::GameObject*> all;
    world.AllObjects(all);
    for (nb::GameObject* o : all)
        if (o->GetComponent<nb::IHurtEnemy>()) o->SetActive(false);
}

// The busiest level sets the level target; every level is held to it.
void BM_LevelFrame(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    game.Run(true, 600);  // warm up: pools, caches
    Measure(state, game, true, 0.5);
}
void BM_LevelFrameWithoutEnemies(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    RemoveEnemies(game.engine.world());
    game.Run(true, 600);
    Measure(state, game, true, 0.5);
}
// Molar Meadow, Sugar Hills, Gumball Gulch, Saucer Skies, Cola Caverns, Fizzy Lake, Candy Castle.
BENCHMARK(BM_LevelFrame)->DenseRange(4, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameWithoutEnemies)->Arg(kSugarHills)->Unit(benchmark::kMicrosecond);
// Licorice Ledges.
BENCHMARK(BM_LevelFrame)->Arg(nb::SceneIndex::OfLevel(8))->Unit(benchmark::kMicrosecond);

// The most that level sections could save: everything the map placed farther than a view
// from the hero's start switched off, as sections behind and ahead of the hero would be.
void BM_LevelFrameFarObjectsOff(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    nb::World& world = game.engine.world();
    const float start = world.FindPath(nullptr, "/Hero")->transform().position().x;
    for (nb::Transform* t : world.FindPath(nullptr, "/Level/Objects")->transform().children())
        if (std::abs(t->position().x - start) > 20) t->gameObject()->SetActive(false);
    game.Run(true, 600);
    Measure(state, game, true, 0.5);
}
BENCHMARK(BM_LevelFrameFarObjectsOff)->DenseRange(5, 8)->Unit(benchmark::kMicrosecond);

// Gumball Gulch's switch gate flipped twice a second, as a gumball strikes it: each flip
// swaps the "on" and "off" block layers level-wide, their tiles' colliders leaving the world
// and coming back. The hero stands at the start.
void BM_SwitchGateFrame(benchmark::State& state) {
    Game game(nb::SceneIndex::OfLevel(2));
    nb::World& world = game.engine.world();
    auto* gate =
        world.FindPath(nullptr, "/Level/Objects/SwitchBlock")->GetComponent<nb::SwitchBlock>();
    nb::GameObject* onBlocks = world.FindPath(nullptr, "/Level/SwitchOn");
    long flips = 0;
    bool wasOn = onBlocks->activeSelf();
    game.beforeIdleFrame = [&] {
        if (game.frame % 30 == 0) gate->GumballShot();
        if (onBlocks->activeSelf() != wasOn) ++flips;
        wasOn = onBlocks->activeSelf();
    };
    game.Run(false, 600);  // warm up: every layer has been in and out
    const long warmFlips = flips;
    Measure(state, game, false, 0.5);
    state.counters["flips"] = static_cast<double>(flips - warmFlips);
    if (flips == 0) state.SkipWithError("the gate never switched");
}
BENCHMARK(BM_SwitchGateFrame)->Unit(benchmark::kMicrosecond);

// The gummy bear's fight in Gummy Arena at its busiest: the bear leaping and a full sweep of gum
// drops falling over the arena all the time. The hero walks in (the talk skipped), then waits
// far back on the approach while the camera keeps the arena framed.
void BM_BossFightFrame(benchmark::State& state) {
    Game game(nb::SceneIndex::OfLevel(7));
    nb::World& world = game.engine.world();
    auto* hero = world.FindPath(nullptr, "/Hero")->GetComponent<nb::Rigidbody2D>();
    auto* boss = world.FindPath(nullptr, "/GummyArena/Bear")->GetComponent<nb::GummyBearBoss>();
    auto* spawner =
        world.FindPath(nullptr, "/GummyArena/GumDrops")->GetComponent<nb::GummyBearGumDropSpawner>();
    boss->firstTimeStand = false;
    // The approach's creatures would come for the waiting hero.
    for (const char* enemy : {"/Level/Objects/Lollipop", "/Level/Objects/SweetShifter"})
        world.FindPath(nullptr, enemy)->SetActive(false);
    game.Idle();
    hero->SetPosition({71.5f, 5.55f});
    game.Run(false, 300);  // the wake-up and the camera's glide
    hero->SetPosition({20, 5.55f});
    game.beforeIdleFrame = [&game, spawner] {
        if (game.frame % 240 == 0) spawner->SpawnAllGumDrops();
    };
    game.Run(false, 1800);  // warm up: sweeps, leaps and a big leap
    Measure(state, game, false, 0.5);
    if (boss->health != 10 || !world.FindPath(nullptr, "/GummyArena"))
        state.SkipWithError("the fight did not run to the end of the measurement");
}
BENCHMARK(BM_BossFightFrame)->Unit(benchmark::kMicrosecond);

// The map with its icons animating and the avatar standing on Molar Meadow, as on a first
// visit; the title with its demo hero running laps of the course behind the menu and nobody
// pressing anything (the warm-up covers a whole lap with its fade and reset).
void BM_MapFrame(benchmark::State& state) {
    Game game(kMap);
    game.Run(false, 300);
    Measure(state, game, false, 0.5);
}
void BM_TitleFrame(benchmark::State& state) {
    Game game(kTitle);
    game.Run(false, 900);
    Measure(state, game, false, 0.2);
}
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

// The least a frame composed on a 1280 x 720 software output pays: each output pixel
// written once, as the magnification writes it, from nothing but a constant.
void BM_WriteOutputPixels(benchmark::State& state) {
    std::vector<uint32_t> output(1280 * 720);
    uint32_t colour = 0;
    for (auto _ : state) {
        std::fill(output.begin(), output.end(), ++colour);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel("the floor of every frame");
}
BENCHMARK(BM_WriteOutputPixels)->Unit(benchmark::kMicrosecond);

// Copies of Sugar Hills' coins or enemies, (multiplier - 1) more of each beside it, so the
// enemies stand in piles as a crowd would.
int AddCopies(nb::World& world, bool enemies, int multiplier) {
    std::vector<nb::GameObject*> all, picked;
    world.AllObjects(all);
    auto insidePicked = [&](const nb::GameObject* o) {
        for (const nb::GameObject* p = o->parentObject(); p; p = p->parentObject())
            if (std::find(picked.begin(), picked.end(), p) != picked.end()) return true;
        return false;
    };
    for (nb::GameObject* o : all) {
        bool wanted = enemies ? o->GetComponentInChildren<nb::IHurtEnemy>() != nullptr
                              : o->GetComponent<nb::Coin>() != nullptr;
        if (wanted && !insidePicked(o) &&
            std::filesystem::exists(nb::AssetPath("prefabs/" + o->name + ".json")))
            picked.push_back(o);
    }
    int added = 0;
    for (nb::GameObject* o : picked) {
        nb::Vec2 at = o->transform().position().xy();
        for (int k = 1; k < multiplier; ++k) {
            float dx = enemies ? 0.07f * (k % 9) : 0.5f * (k % 7);
            float dy = enemies ? 0.0f : 0.5f * (k / 7 % 7);
            nb::Instantiate(world, "prefabs/" + o->name + ".json", at.x + dx, at.y + dy);
            ++added;
        }
    }
    return added;
}

double MeanFrameMicros(Game& game, int frames) {
    auto t0 = Clock::now();
    game.Run(true, frames);
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / frames;
}

// Arguments: 0 coins / 1 enemies, multiplier. Reports the whole crowded frame and the cost
// of each added object over the level as it is.
void BM_SugarHillsCrowd(benchmark::State& state) {
    bool enemies = state.range(0) == 1;
    int multiplier = static_cast<int>(state.range(1));
    Game game(kSugarHills);
    game.Run(true, 600);
    double plain = MeanFrameMicros(game, 600);
    int added = AddCopies(game.engine.world(), enemies, multiplier);
    game.Run(true, 240);  // the crowd settles
    double crowded = 0;
    long frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        game.Play();
        double s = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(s);
        crowded += s * 1e6;
        ++frames;
    }
    crowded /= static_cast<double>(frames);
    state.counters["added"] = added;
    state.counters["us_per_added"] = added ? (crowded - plain) / added : 0;
    state.SetLabel(enemies ? "enemies" : "coins");
}
BENCHMARK(BM_SugarHillsCrowd)
    ->ArgsProduct({{0, 1}, {10, 100}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Start to first frame here repeats in one process, so files are cached and libraries
// loaded; the fresh-process figure is measured on the game itself (see the docs).
void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto t0 = Clock::now();
        {
            Game game(static_cast<int>(state.range(0)));
            game.Idle();
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        }
    }
    state.SetLabel("target <= 150 ms");
}
BENCHMARK(BM_StartToFirstFrame)
    ->Arg(kTitle)
    ->Arg(kMap)
    ->Arg(kSugarHills)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The first load of each scene in a running game, as a player meets them: the title at
// start, then the map and every level, each from the one before (assets they share cached)
// after the second of fade that leads to it.
constexpr int kFadeFrames = 60;
void BM_SceneFirstLoad(benchmark::State& state) {
    for (auto _ : state) {
        Game game(kTitle);
        state.SetIterationTime(game.firstLoadSeconds);
        game.Idle();
        for (int scene : {kMap, 5, 6, 7, 8, 9, 10}) {
            if (scene > state.range(0)) break;
            // As the game does, the next scene's files are named while the screen fades.
            game.engine.world().PrefetchScene(scene);
            for (int frame = 0; frame < kFadeFrames; ++frame) game.Idle();
            auto t0 = Clock::now();
            game.engine.world().LoadSceneNow(scene);
            if (scene == state.range(0))
                state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
            game.Idle();
        }
    }
    state.SetLabel("target <= 16 ms");
}
BENCHMARK(BM_SceneFirstLoad)
    ->Arg(kTitle)
    ->Arg(kMap)
    ->DenseRange(5, 10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The benchmark's own file, run again for the fresh-process figures.
std::string SelfPath() {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--first-load")
        return bench::RunFirstLoad(std::atoi(argv[2]), argv[3]);
    UseTemporaryDataFolder();
    if (std::string self = SelfPath(); !self.empty())
        bench::RegisterSceneFirstLoads(self, nb::Files::persistentDataPath());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
