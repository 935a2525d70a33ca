#pragma once
// One level on the world map: its three stars, what opens it (the level before completed and
// enough stars in total), and the area on its node that arms the start button.
#include <string>
#include <vector>

#include "platform/Reflect.h"
#include "worldmap/save/LevelDataFile.h"

namespace nb {

class WorldMapLevelTitle;
class WorldMapNode;

class WorldMapLevel : public Component {
    NB_COMPONENT(WorldMapLevel)
public:
    // Tuning (set in prefabs)
    /// The level's GameInfo.levelIndex + 1; names its scene (SceneIndex::OfLevelId).
    int levelId = 0;
    int babyTeethTotal = 0;
    int enemiesTotal = 0;
    /// The star total that opens the level.
    int unlockAmount = 0;
    /// Shown on the banner while the avatar stands on the node.
    std::string levelName;

    // Parts (set in prefabs)
    Ref<WorldMapNode> levelNode;
    /// Opened together with the level, in order.
    std::vector<Ref<WorldMapNode>> pathNodes;
    /// Must be completed first; none for a level open from the start.
    Ref<WorldMapLevel> prerequisite;
    Ref<WorldMapLevelTitle> title;

    // Run time
    bool starBabyTeeth = false;
    bool starEnemies = false;
    bool starLevelComplete = false;
    /// The set star flags, as last counted.
    int stars = 0;

    /// Opens the level once its prerequisite is complete and `currentStars` reach its amount.
    void Unlock(int currentStars);
    /// Opens the node and its path nodes unless the prerequisite is not complete. A level
    /// whose scene is not in the game yet stays locked.
    void Unlock();
    LevelStars Save() const;
    void Load(const LevelStars& flags);
    /// Counts the set flags into `stars`.
    int NumberOfStars();

    /// The avatar arrives: arms the start button for this level and shows its stars, unless
    /// the level is locked.
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
};

}  // namespace nb
