/*
 * The levels hold the live star flags, and this code moves them between memory and disk. Load
 * fills them from the stored rows and merges a waiting result, CountAndUnlock derives the total
 * and opens levels from it, and Rows collects them again for writing. The order in Start matters:
 * counting needs the merged flags, and Save stays shut until dataLoaded is set. The static methods
 * touch only files, so they need no manager in the scene.
 */
#include "worldmap/WorldMapLevelManager.h"

#include "common/DeveloperOptions.h"
#include "menu/Music.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/LogOnce.h"
#include "platform/Register.h"
#include "platform/World.h"
#include "worldmap/WorldMapLevel.h"
#include "worldmap/WorldMapNode.h"
#include "worldmap/WorldMapStarCount.h"
#include "worldmap/save/LevelDataFile.h"
#include "worldmap/save/TempLevelDataFile.h"
#include "worldmap/save/WorldMapPositionFile.h"

namespace nb {
namespace {

constexpr int kMapTrack = 1;
constexpr float kMapMusicDelay = 1.2f;
constexpr float kParadeDelay = 2;
constexpr float kBetweenFigures = 0.2f;
// The test-result key leaves this result: all three stars for the level at index 5.
constexpr std::array<std::int32_t, 4> kDeveloperResult = {1, 1, 1, 5};

}  // namespace

NB_REGISTER(WorldMapLevelManager, Component) {
    using C = WorldMapLevelManager;
    t.Field("levels", &C::levels);
    t.Field("starCountUI", &C::starCountUI);
    t.Field("dataLoaded", &C::dataLoaded);
    t.Field("starCount", &C::starCount);
    t.Field("spawnBabyTeeth", &C::spawnBabyTeeth);
    t.Field("babyTeeth", &C::babyTeeth);
    t.Op("Load", &C::Load);
    t.Op("Save", &C::Save);
}

void WorldMapLevelManager::Start() {
    // Cleared before Load, because the merge inside Load may set it.
    spawnBabyTeeth = false;
    // While this is false, a Save cannot overwrite the stored stars with the levels' unfilled
    // flags.
    dataLoaded = false;
    Load();
    starCount = CountAndUnlock();
    dataLoaded = true;
    Save();
    if (starCountUI) starCountUI->UpdateStarCount(starCount);
    if (spawnBabyTeeth) StartCoroutine(SpawnBabyTeethDelay());
    if (Music::MusicPlayer) Music::MusicPlayer->PlayMusic(kMapTrack, kMapMusicDelay);
}

int WorldMapLevelManager::CountAndUnlock() {
    int total = 0;
    // Counting is a pass of its own because each level is tested against the full total. With 3, 2
    // and 0 stars all three levels see 5; in a single pass the first would see only 3.
    for (WorldMapLevel* level : levels) total += level->NumberOfStars();
    for (WorldMapLevel* level : levels) level->Unlock(total);
    return total;
}

void WorldMapLevelManager::Update() {
    if (!DeveloperOptions::enabled) return;
    const Input& input = gameObject()->world().input();
    if (input.GetKeyDown(DeveloperOptions::mapSaveKey)) Save();
    if (input.GetKeyDown(DeveloperOptions::mapLoadKey)) {
        Load();
        // Unlock only opens, so a level that is already open stays open even if the loaded total
        // is lower.
        int total = CountAndUnlock();
        Log("World map stars: " + std::to_string(total));
    }
    if (input.GetKeyDown(DeveloperOptions::mapDeleteKey)) DeleteLevelData();
    // The result waits in its file and reaches the levels at the next Load.
    if (input.GetKeyDown(DeveloperOptions::mapTestResultKey))
        SaveCurrentLevelData(kDeveloperResult);
}

void WorldMapLevelManager::Load() {
    // Without stored rows the levels keep the flags they have.
    if (auto stored = ReadLevelData(levels.size()))
        for (size_t i = 0; i < levels.size(); ++i) levels[i]->Load((*stored)[i]);
    MergeLevelResult();
}

// Writes through WriteLevelData rather than Save, since dataLoaded is still false when Start calls
// Load.
void WorldMapLevelManager::MergeLevelResult() {
    std::optional<LevelResult> result = ReadTempLevelData();
    if (!result) return;
    // With 6 levels, the indices 0 to 5 pass, while -1 and 6 are refused.
    if (result->levelIndex < 0 || static_cast<size_t>(result->levelIndex) >= levels.size()) {
        LogOnce({"\"/tempLevel.data\" names level ", std::to_string(result->levelIndex),
                 ", which the map does not have; it is ignored"});
        // Left in place, the same result would be read and refused again at the next Load.
        DeleteTempLevelData();
        return;
    }
    WorldMapLevel* level = levels[static_cast<size_t>(result->levelIndex)];
    LevelStars flags{result->teethStar, result->mobStar, result->levelComplete};
    // Stars once won are never lost; a tooth star won again calls for the parade.
    if (level->starBabyTeeth) {
        spawnBabyTeeth = true;
        flags.starBabyTeeth = true;
    }
    if (level->starEnemies) flags.starEnemies = true;
    level->Load(flags);
    // The result is kept until the merged stars are on disk, so a crash in between loses
    // nothing.
    if (WriteLevelData(Rows())) DeleteTempLevelData();
}

void WorldMapLevelManager::Save() {
    if (dataLoaded) WriteLevelData(Rows());
}

WorldMapNode* WorldMapLevelManager::NearestOpenLevelNode(Vec3 position) const {
    WorldMapNode* nearest = nullptr;
    float nearestSquared = 0;
    for (const WorldMapLevel* level : levels) {
        WorldMapNode* node = level->levelNode;
        if (!node || node->isLocked) continue;
        Vec3 d = node->transform().position() - position;
        // Squared distances order the nodes as true distances would, without a square root:
        // offsets (3, 4, 0) and (1, 2, 0) give 25 and 5, so the second is nearer.
        float squared = d.x * d.x + d.y * d.y + d.z * d.z;
        // The first candidate is taken whatever its distance, as nothing is smaller than the
        // initial 0. On a tie the earlier level stays.
        if (!nearest || squared < nearestSquared) {
            nearest = node;
            nearestSquared = squared;
        }
    }
    return nearest;
}

std::vector<LevelStars> WorldMapLevelManager::Rows() const {
    std::vector<LevelStars> rows;
    rows.reserve(levels.size());
    // Must follow the order of levels, because Load gives row i back to entry i.
    for (const WorldMapLevel* level : levels) rows.push_back(level->Save());
    return rows;
}

Routine WorldMapLevelManager::SpawnBabyTeethDelay() {
    co_await WaitSeconds{kParadeDelay};
    // Read once, after the wait, so a node saved in the meantime counts and all figures share one
    // starting point.
    Vec3 from = LoadLastMapNode();
    for (GameObject* figure : babyTeeth) {
        // Placed before activation, so the figure does not appear at its old position first. The
        // third figure starts about 2 + 2 * 0.2 = 2.4 seconds after the coroutine.
        figure->transform().SetPosition(from);
        figure->SetActive(true);
        co_await WaitSeconds{kBetweenFigures};
    }
}

void WorldMapLevelManager::SaveCurrentLevelData(const std::array<std::int32_t, 4>& data) {
    // Any nonzero value counts as won: {1, 0, 1, 5} means teeth star, no enemy star, completed,
    // level index 5.
    WriteTempLevelData({.teethStar = data[0] != 0,
                        .mobStar = data[1] != 0,
                        .levelComplete = data[2] != 0,
                        .levelIndex = data[3]});
}

void WorldMapLevelManager::SaveCurrentMapNode(Vec3 position) { WriteWorldMapPosition(position); }

Vec3 WorldMapLevelManager::LoadLastMapNode() { return ReadWorldMapPosition().value_or(Vec3()); }

}  // namespace nb
