#pragma once
// The frame loop: input, physics steps, hooks, sequences, drawing.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/World.h"

namespace nb {

class Physics;
class Renderer;
class Audio;
class Input;

struct EngineOptions {
    bool headless = false;
    /// Fixed frame duration; 0 = measured (windowed) or 1/60 s (headless).
    float dt = 0;
    unsigned long long seed = 0;
    int windowWidth = 1280, windowHeight = 720;
    bool fullscreen = false;
    /// Up to this many physics steps per frame, so a long frame cannot spiral.
    int maxStepsPerFrame = 5;
    /// The scene the game starts on (-1: not known): its files begin decoding before SDL,
    /// the window and the sound device start.
    int firstScene = -1;
};

class Engine {
public:
    /// Opens the window (or the off-screen target), the sound device (never headless) and
    /// loads the project settings (layers, collision matrix, sorting layers, build table).
    explicit Engine(const EngineOptions& options);
    ~Engine();

    World& world() { return world_; }
    Physics& physics() { return *physics_; }
    Renderer& renderer() { return *renderer_; }
    Audio& audio() { return *audio_; }
    Input& input() { return *input_; }

    /// Runs one frame. `beforeUpdate` (optional) runs after input is gathered and a pending
    /// scene is loaded, before the physics steps (replays inject events there).
    void Frame(const std::function<void()>& beforeUpdate = {});
    /// The frame duration the next frame will use.
    float frameDuration() const;
    /// Makes the frame being run last `seconds` instead (a replay's recorded durations);
    /// called from `beforeUpdate`.
    void SetFrameDuration(float seconds) { durationOverride_ = seconds; }
    /// The duration the last frame ran with, before the time scale (recordings).
    float lastFrameDuration() const { return lastDuration_; }
    /// Called after each drawn frame (screenshots).
    std::function<void(long frame)> afterDraw;

private:
    void Pace();

    EngineOptions options_;
    World world_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Input> input_;
    double accumulator_ = 0;
    int sceneLoadsSeen_ = 0;
    unsigned long long lastCounter_ = 0;
    float durationOverride_ = 0;
    float lastDuration_ = 0;
    // Pacing of windowed frames.
    unsigned long long nextFrame_ = 0, lastPaced_ = 0;
    int fastFrames_ = 0;
    bool vsyncWaits_ = true;
};

/// Reads "assets/project.json": layers, collision matrix, sorting layers, build table.
void LoadProjectSettings(World& world, Physics& physics);
/// The same from parsed settings; throws DataError naming the field of a wrong type.
void ApplyProjectSettings(const nlohmann::json& project, World& world, Physics& physics);

}  // namespace nb
