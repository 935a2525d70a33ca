#pragma once
// The build indices the game loads scenes by, each named once. Which scene file an index holds
// is the build table of assets/project.json; loading an index the table does not have is
// refused with a log line and the running scene stays, so scenes still to come (levels, the
// ending, the party, the credits) are already named here.

namespace nb::SceneIndex {

constexpr int kTitle = 0;
constexpr int kWorldMap = 1;
constexpr int kResults = 2;
constexpr int kGameOver = 3;
/// The levels follow in their order: the level whose GameInfo.levelIndex is n.
constexpr int kFirstLevel = 4;
constexpr int kLevelCount = 10;
/// After the last level's results; after the ending's white fade; after the party.
constexpr int kEnding = 23;
constexpr int kParty = 24;
constexpr int kCredits = 25;
/// The kinematic body's sandbox, opened only with --scene.
constexpr int kSandbox = 26;

/// The scene of the level whose GameInfo.levelIndex is `levelIndex`.
constexpr int OfLevel(int levelIndex) { return kFirstLevel + levelIndex; }
/// The scene of the world map's level `levelId`, which is that level's levelIndex + 1.
constexpr int OfLevelId(int levelId) { return OfLevel(levelId - 1); }

}  // namespace nb::SceneIndex
