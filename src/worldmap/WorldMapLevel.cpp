/*
 * The star flags come in through Load and go out through Save, while NumberOfStars turns them into
 * the count that the map manager adds up and hands back to Unlock. Unlocking passes to the level's
 * nodes, and the trigger methods then connect an open level to the start button through the static
 * fields of WorldMapStartLevel.
 */
#include "worldmap/WorldMapLevel.h"

#include "common/SceneIndex.h"
#include "platform/Register.h"
#include "platform/World.h"
#include "worldmap/WorldMapLevelTitle.h"
#include "worldmap/WorldMapNode.h"
#include "worldmap/WorldMapStartLevel.h"

namespace nb {

NB_REGISTER(WorldMapLevel, Component) {
    using C = WorldMapLevel;
    t.Field("levelNode", &C::levelNode);
    t.Field("pathNodes", &C::pathNodes);
    t.Field("prerequisite", &C::prerequisite);
    t.Field("levelId", &C::levelId);
    t.Field("babyTeethTotal", &C::babyTeethTotal);
    t.Field("enemiesTotal", &C::enemiesTotal);
    t.Field("starBabyTeeth", &C::starBabyTeeth);
    t.Field("starEnemies", &C::starEnemies);
    t.Field("starLevelComplete", &C::starLevelComplete);
    t.Field("stars", &C::stars);
    t.Field("unlockAmount", &C::unlockAmount);
    t.Field("levelName", &C::levelName);
    t.Field("title", &C::title);
    t.Op("Unlock", static_cast<void (C::*)()>(&C::Unlock));
}

void WorldMapLevel::Unlock(int currentStars) {
    bool prerequisiteMet = !prerequisite || prerequisite->starLevelComplete;
    // The amount itself is enough: with unlockAmount 5, a total of 5 opens the level and 4 does
    // not.
    if (prerequisiteMet && currentStars >= unlockAmount) Unlock();
}

void WorldMapLevel::Unlock() {
    // Tested again because this overload is also registered as an op and can be called without the
    // star check above.
    if (prerequisite && !prerequisite->starLevelComplete) return;
    // Returning before any node is touched keeps the path closed along with the level.
    if (!gameObject()->world().HasScene(SceneIndex::OfLevelId(levelId))) return;
    if (levelNode) levelNode->Unlock();
    for (WorldMapNode* node : pathNodes)
        if (node) node->Unlock();
}

LevelStars WorldMapLevel::Save() const {
    return {.starBabyTeeth = starBabyTeeth,
            .starEnemies = starEnemies,
            .starLevelComplete = starLevelComplete};
}

void WorldMapLevel::Load(const LevelStars& flags) {
    starBabyTeeth = flags.starBabyTeeth;
    starEnemies = flags.starEnemies;
    starLevelComplete = flags.starLevelComplete;
}

int WorldMapLevel::NumberOfStars() {
    // Each set flag adds 1, so two set flags give 2.
    stars = int(starBabyTeeth) + int(starEnemies) + int(starLevelComplete);
    return stars;
}

void WorldMapLevel::OnTriggerEnter2D(Collider2D*) {
    // A locked level never arms the start button, whatever brought the avatar there.
    if (levelNode && levelNode->isLocked) return;
    WorldMapStartLevel::buttonActive = true;
    WorldMapStartLevel::levelToLoad = levelId;
    // Shows the count of the last NumberOfStars call; Load changes the flags without refreshing
    // it.
    if (levelNode) levelNode->ShowStars(stars);
    if (title) title->Show(levelName);
}

void WorldMapLevel::OnTriggerExit2D(Collider2D*) {
    WorldMapStartLevel::buttonActive = false;
    if (levelNode) levelNode->HideStars();
    if (title) title->Hide();
}

}  // namespace nb
