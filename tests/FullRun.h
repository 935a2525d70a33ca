#pragma once
// Plays a whole level from a replay file in the real game loop and reports what the level and
// the results screen showed, for the start-to-exit runs of every level.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/SceneIndex.h"

namespace nb {

class Engine;

struct FullRunLevel {
    const char* name = "";        // for the test's name
    int scene = 0;                // build index of the level
    std::string replay;           // file name in tests/replays
    int levelIndex = 0;           // the level's row in the saved progress
    bool ridesPlatforms = false;  // the run rides a moving platform and crosses a drop platform
    bool everyCoin = false;       // the run also takes every coin
};
// Test output names the level, not the bytes of its case.
inline void PrintTo(const FullRunLevel& level, std::ostream* os) { *os << level.name; }

/// The level's tally as last seen while it ran (its objects go with the load), and what the
/// results screen showed and saved.
struct FullRunResult {
    int teeth = 0, totalTeeth = 0, mobs = 0, totalMobs = 0, enemiesHit = 0, heroTeeth = 0;
    int coins = 0, totalCoins = 0;
    int heroHealth = 0;
    float heroX = 0, heroY = 0;  // the hero's last position in the level
    long levelFrames = 0;        // frames spent in the level
    bool rodeMovingPlatform = false;
    bool stoodOnDroppingPlatform = false;  // on top of a drop platform while it counted down
    bool reachedResults = false, countedUp = false;
    bool stars[3] = {};
    std::optional<std::vector<unsigned char>> saved;  // "/tempLevel.data" as the screen left
};

/// Every level's full run, in the order of the map.
extern const FullRunLevel kFullRunLevels[SceneIndex::kLevelCount];

/// The path of a replay in tests/replays.
std::string FullRunReplayPath(const std::string& name);

/// Runs the level in a fresh temporary data folder and removes it afterwards.
FullRunResult PlayFullRun(const FullRunLevel& level);

/// Plays the level's run in a running game, its frames counted from the frame the level
/// comes in (loaded just before, or on its way as GO! was pressed), through the results until
/// the scene after them has come in.
FullRunResult PlayFullRunIn(Engine& engine, const FullRunLevel& level);

/// The checks every full run must pass: every tooth and enemy, three stars, the saved result.
void ExpectCompleteRun(const FullRunLevel& level, const FullRunResult& run);

}  // namespace nb
