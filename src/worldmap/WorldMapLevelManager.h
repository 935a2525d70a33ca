#pragma once
// The world map's keeper of progress: when the map starts it reads the stored stars, merges
// the result of the level just played, counts the stars, opens the levels they earn, writes
// the stars back and shows the total; a baby tooth star won again sends a small parade of
// baby teeth from the node the avatar last stood on. Its static entry points reach the other
// save files from any scene.
#include <array>
#include <cstdint>
#include <vector>

#include "common/Vec.h"
#include "platform/Reflect.h"
#include "worldmap/save/LevelDataFile.h"

namespace nb {

class WorldMapLevel;
class WorldMapNode;
class WorldMapStarCount;

class WorldMapLevelManager : public Component {
    NB_COMPONENT(WorldMapLevelManager)
public:
    // Parts (set in prefabs)
    /// In level-index order: entry i is row i of "/level.data".
    std::vector<Ref<WorldMapLevel>> levels;
    Ref<WorldMapStarCount> starCountUI;
    /// The parade's figures, inactive until it starts.
    std::vector<Ref<GameObject>> babyTeeth;

    // Run time
    /// The stored progress has been read in this scene; until then Save writes nothing.
    bool dataLoaded = false;
    int starCount = 0;
    bool spawnBabyTeeth = false;

    int StarCount() const { return starCount; }
    bool SpawnBabyTeeth() const { return spawnBabyTeeth; }

    void Start() override;
    /// The developer keys: F5 saves, F9 loads, F8 deletes the stars, F7 leaves a test result.
    void Update() override;

    /// Reads "/level.data" into the levels and merges "/tempLevel.data" into them.
    void Load();
    /// Writes every level's stars to "/level.data" once the stored ones have been read.
    void Save();
    /// The open level node nearest to `position`; none while every level is locked.
    WorldMapNode* NearestOpenLevelNode(Vec3 position) const;

    /// Writes "/tempLevel.data" from (teeth star, enemy star, level completed, level index):
    /// the result of the level just finished, which the map merges when it starts.
    static void SaveCurrentLevelData(const std::array<std::int32_t, 4>& data);
    /// Writes "/worldMapPosition.data".
    static void SaveCurrentMapNode(Vec3 position);
    /// The saved avatar position, or (0, 0, 0) without one.
    static Vec3 LoadLastMapNode();

private:
    void MergeLevelResult();
    /// Every level's stars, row by row as "/level.data" holds them.
    std::vector<LevelStars> Rows() const;
    /// Counts every level's stars and opens what `total` earns; returns the total.
    int CountAndUnlock();
    Routine SpawnBabyTeethDelay();
};

}  // namespace nb
