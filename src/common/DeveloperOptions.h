#pragma once
// Developer keys (screenshots, music restart, the map's save tools) only act while this is on;
// the app sets it from --dev. They sit on function keys, which the game binds to nothing: on
// letters or Space they would clash with play (D walking right on the map would delete the
// stars, every jump with Space would restart the music).
#include <string_view>

namespace nb {

struct DeveloperOptions {
    static inline bool enabled = false;

    /// In a level: restarts the music and writes "/screenShot.png".
    static constexpr std::string_view levelKey = "f12";
    // On the world map.
    static constexpr std::string_view mapSaveKey = "f5";
    static constexpr std::string_view mapLoadKey = "f9";
    static constexpr std::string_view mapTestResultKey = "f7";
    static constexpr std::string_view mapDeleteKey = "f8";
};

}  // namespace nb
