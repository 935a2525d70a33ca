#include "platform/Engine.h"

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdlib>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "common/Random.h"
#include "common/Time.h"
#include "platform/Audio.h"
#include "platform/DataJson.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Prefetch.h"
#include "platform/Render.h"
#include "platform/SceneLoader.h"

namespace nb {
namespace {

// F11, or Alt+Enter.
bool IsFullscreenToggle(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    SDL_Keycode k = e.key.keysym.sym;
    return k == SDLK_F11 ||
           ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT));
}

}  // namespace

Engine::Engine(const EngineOptions& options) : options_(options) {
    physics_ = std::make_unique<Physics>();
    LoadProjectSettings(world_, *physics_);
    world_.PrefetchScene(options.firstScene);
    // The sound device opens on its own thread, beside the video's start.
    AudioOptions ao;
    ao.silent = options.headless;
    audio_ = std::make_unique<Audio>(ao);
#ifdef __linux__
    // The game takes no typed text, and X11's input method would parse the whole Compose
    // table, most of what starting the video costs: an empty one, unless the player names one.
    if (!options.headless) setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
    Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_TIMER;
    if (!options.headless) flags |= SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
    if (SDL_Init(flags) != 0) throw DataError(std::string("cannot start SDL: ") + SDL_GetError());
    IMG_Init(IMG_INIT_PNG);
    Random::Seed(options.seed);
    Time::deltaTime = options.dt > 0 ? options.dt : 1.0f / 60.0f;
    Time::time = 0;
    Time::timeSinceLevelLoad = 0;
    Time::frameCount = 0;
    Time::timeScale = 1;

    RendererOptions ro;
    ro.headless = options.headless;
    ro.windowWidth = options.windowWidth;
    ro.windowHeight = options.windowHeight;
    ro.fullscreen = options.fullscreen;
    renderer_ = std::make_unique<Renderer>(ro);
    input_ = std::make_unique<Input>();
    input_->SetScreenSize({static_cast<float>(renderer_->outputWidth()),
                           static_cast<float>(renderer_->outputHeight())});
    world_.SetServices(physics_.get(), renderer_.get(), audio_.get(), input_.get());
    lastCounter_ = SDL_GetPerformanceCounter();
}

Engine::~Engine() {
    Prefetch::Drain();
    world_.Clear();
    input_.reset();
    audio_.reset();
    renderer_.reset();
    physics_.reset();
    IMG_Quit();
    SDL_Quit();
}

float Engine::frameDuration() const {
    if (options_.dt > 0) return options_.dt;
    if (options_.headless) return 1.0f / 60.0f;
    Uint64 now = SDL_GetPerformanceCounter();
    double seconds = static_cast<double>(now - lastCounter_) / SDL_GetPerformanceFrequency();
    return static_cast<float>(seconds > 0.1 ? 0.1 : seconds);
}

void Engine::Frame(const std::function<void()>& beforeUpdate) {
    float dt = frameDuration();
    lastCounter_ = SDL_GetPerformanceCounter();

    input_->BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            renderer_->OnWindowResized();
        if (IsFullscreenToggle(e)) {
            renderer_->ToggleFullscreen();
            continue;  // the window's key, not the game's (Enter would press the UI too)
        }
        input_->HandleEvent(e);
    }
    input_->SetScreenSize({static_cast<float>(renderer_->outputWidth()),
                           static_cast<float>(renderer_->outputHeight())});
    world_.ApplyPendingLoad();
    world_.ApplyPause();
    if (beforeUpdate) beforeUpdate();
    input_->EndEvents();
    if (durationOverride_ > 0) dt = durationOverride_;
    durationOverride_ = 0;
    lastDuration_ = dt;

    // Paused, time stands still: nothing that counts time or steps physics moves on.
    Time::deltaTime = world_.pausedNow() ? 0 : dt * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::timeSinceLevelLoad += Time::deltaTime;

    world_.RunStarts();
    // A scene's physics steps fall on the same frames whatever ran before it, so a replay
    // recorded from a scene's start plays the same after any other scene.
    if (world_.sceneLoads() != sceneLoadsSeen_) {
        sceneLoadsSeen_ = world_.sceneLoads();
        accumulator_ = 0;
    }
    accumulator_ += Time::deltaTime;
    int steps = 0;
    const double step = Time::fixedDeltaTime;
    while (!world_.pausedNow() && accumulator_ + 1e-7 >= step &&
           steps < options_.maxStepsPerFrame) {
        world_.RunFixedUpdate();
        physics_->Step(world_, Time::fixedDeltaTime);
        accumulator_ -= step;
        ++steps;
    }
    if (accumulator_ > step) accumulator_ = step;  // a long frame cannot spiral

    world_.RunUpdate();
    world_.RunRoutines(WaitKind::Frame);
    world_.RunLateUpdate();
    audio_->Update(dt);  // sound runs in real time, whatever the time scale

    renderer_->Draw(world_);
    RoutineClock::inEndOfFramePhase = true;
    world_.RunRoutines(WaitKind::EndOfFrame);
    RoutineClock::inEndOfFramePhase = false;
    if (afterDraw) afterDraw(Time::frameCount);
    renderer_->Present();
    world_.FlushDestroyed();
    ++Time::frameCount;
    Pace();
}

// Windowed frames keep to the display: its vsync waits where the renderer has one, otherwise
// (or when presents stop waiting, as for a hidden window) a sleep until the next refresh is
// due, so a quiet screen leaves the processor idle. Frame durations stay whatever --dt says.
void Engine::Pace() {
    if (options_.headless) return;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 period = frequency / static_cast<Uint64>(renderer_->refreshRate());
    Uint64 now = SDL_GetPerformanceCounter();
    if (renderer_->vsync() && vsyncWaits_) {
        fastFrames_ = now - lastPaced_ < period * 3 / 4 ? fastFrames_ + 1 : 0;
        lastPaced_ = now;
        if (fastFrames_ < 30) return;
        vsyncWaits_ = false;
    }
    if (nextFrame_ == 0 || now > nextFrame_ + period) nextFrame_ = now;  // late: start afresh
    nextFrame_ += period;
    if (nextFrame_ > now)
        std::this_thread::sleep_for(
            std::chrono::nanoseconds((nextFrame_ - now) * 1'000'000'000ull / frequency));
}

void LoadProjectSettings(World& world, Physics& physics) {
    ApplyProjectSettings(LoadJsonAsset("project.json"), world, physics);
}

void ApplyProjectSettings(const nlohmann::json& p, World& world, Physics& physics) {
    using json = nlohmann::json;
    BuildContext ctx("project.json");
    if (!p.is_object()) ctx.Fail("must be a JSON object");
    // A field of the wrong JSON type is named, not thrown as a type error.
    auto field = [&](const char* name, json::value_t type, const char* what) {
        auto it = p.find(name);
        if (it == p.end()) return json(type);
        if (it->type() != type) ctx.Fail(std::string("'") + name + "' must be " + what);
        return *it;
    };
    auto names = [&](const json& list, const char* what) {
        std::vector<std::string> out;
        for (const auto& l : list) {
            if (!l.is_string()) ctx.Fail(std::string(what) + " must be names, got " + JsonText(l));
            out.push_back(l.get<std::string>());
        }
        return out;
    };
    std::vector<std::string> layers =
        names(field("layers", json::value_t::array, "a list of layer names"), "layers");
    if (layers.empty() || layers.size() > 32) ctx.Fail("1 to 32 layers are needed");
    SetLayerNames(layers);
    for (size_t i = 0; i < layers.size(); ++i) physics.SetLayerName(static_cast<int>(i), layers[i]);
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) physics.SetLayersCollide(a, b, false);
    const json collide = field("collide", json::value_t::object, "an object of layer lists");
    for (const auto& [layer, others] : collide.items()) {
        int a = physics.LayerFromName(layer);
        if (a < 0) ctx.Fail("collide: unknown layer '" + layer + "'");
        if (!others.is_array()) ctx.Fail("collide: '" + layer + "' must list layers");
        for (const auto& o : others) {
            int b = o.is_string() ? physics.LayerFromName(o.get<std::string>()) : -1;
            if (b < 0) ctx.Fail("collide: unknown layer " + JsonText(o));
            physics.SetLayersCollide(a, b, true);
        }
    }
    SetSortingLayers(
        names(field("sortingLayers", json::value_t::array, "a list of names"), "sortingLayers"));
    if (auto g = p.find("gravity"); g != p.end()) {
        if (!g->is_array() || g->size() != 2) ctx.Fail("'gravity' must be [x, y]");
        physics.SetGravity({ReadFloatAt(*g, 0, ctx, 0), ReadFloatAt(*g, 1, ctx, 0)});
    }
    std::map<int, std::string> table;
    const json build = field("build", json::value_t::object, "an object of scene paths");
    for (const auto& [index, scene] : build.items()) {
        int i = -1;
        auto [end, ec] = std::from_chars(index.data(), index.data() + index.size(), i);
        if (ec != std::errc() || end != index.data() + index.size() || i < 0)
            ctx.Fail("build: '" + index + "' is not a build index");
        if (!scene.is_string()) ctx.Fail("build: scene paths must be strings");
        table[i] = scene.get<std::string>();
    }
    world.SetBuildTable(std::move(table));
}

}  // namespace nb
