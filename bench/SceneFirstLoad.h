#pragma once
// Each scene's first load in a process of its own, as the game meets it when it starts on
// that scene: nothing decoded or parsed before, libraries loaded.
#include <string>

namespace bench {

/// The child's side: starts a headless engine, loads `scene` and draws one frame, printing
/// the milliseconds of each ("engine load frame"). Returns the exit code.
int RunFirstLoad(int scene, const std::string& dataFolder);

/// Registers one benchmark per scene of the build table; each repetition runs `self` anew.
void RegisterSceneFirstLoads(const std::string& self, const std::string& dataFolder);

}  // namespace bench
