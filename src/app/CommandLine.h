#pragma once
// The game's command line (a contract: tests and tools rely on it).
#include <optional>
#include <string>
#include <vector>

#include "common/SceneIndex.h"

namespace nb {

struct Screenshot {
    long frame;
    std::string file;
};

struct CommandLine {
    int scene = SceneIndex::kTitle;
    bool headless = false;
    bool fullscreen = false;
    /// Window (headless: off-screen picture) size in pixels; 0 keeps the default.
    int windowWidth = 0, windowHeight = 0;
    long frames = -1;  // -1: until the window closes (headless: 1 frame)
    float dt = 0;
    unsigned long long seed = 0;
    std::string dataDir;
    std::string replay;
    std::string record;
    std::vector<Screenshot> screenshots;
    std::string dumpState;
    bool dev = false;
    bool help = false;
    bool version = false;
};

/// Parses argv; on a bad argument returns nullopt and sets `error` to one clear line.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

extern const char* const kUsage;

}  // namespace nb
