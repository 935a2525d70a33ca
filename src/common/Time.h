#pragma once
// Clock values of the running game, advanced by the engine's loop.

namespace nb {

struct Time {
    /// Duration of the current frame in seconds (scaled).
    static inline float deltaTime = 1.0f / 60.0f;
    /// Length of one physics step in seconds.
    static inline float fixedDeltaTime = 0.02f;
    /// Seconds of scaled game time since the game started.
    static inline double time = 0.0;
    /// Seconds since the current scene was loaded (level time).
    static inline float timeSinceLevelLoad = 0.0f;
    /// Multiplier of game time.
    static inline float timeScale = 1.0f;
    /// Frames drawn since the game started.
    static inline long frameCount = 0;
    /// Frames per second the loop aims at.
    static inline int targetFrameRate = 60;
};

}  // namespace nb
