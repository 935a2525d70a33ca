/*
 * Show looks up the level that opens the given node, has Reason word the cause, and starts a
 * coroutine that hides the panel again.
 */
#include "worldmap/WorldMapLockedNotice.h"

#include <algorithm>

#include "platform/Register.h"
#include "platform/UI.h"
#include "worldmap/WorldMapLevel.h"
#include "worldmap/WorldMapLevelManager.h"
#include "worldmap/WorldMapNode.h"

namespace nb {

NB_REGISTER(WorldMapLockedNotice, Component) {
    t.Field("panel", &WorldMapLockedNotice::panel);
    t.Field("label", &WorldMapLockedNotice::label);
    t.Field("levelManager", &WorldMapLockedNotice::levelManager);
    t.Field("showTime", &WorldMapLockedNotice::showTime);
}

void WorldMapLockedNotice::Start() {
    if (panel) panel->SetActive(false);
}

std::string WorldMapLockedNotice::Reason(const WorldMapLevel& level, int starsWon) {
    // Follows the order of the tests in WorldMapLevel, so the prerequisite is named before any
    // missing stars. With it completed, 7 stars won and 10 needed, the text asks for 10 and
    // reports 7.
    if (level.prerequisite && !level.prerequisite->starLevelComplete)
        return "Opens after\n" + level.prerequisite->levelName;
    if (starsWon < level.unlockAmount)
        return "Needs " + std::to_string(level.unlockAmount) + " stars\nYou have " +
               std::to_string(starsWon);
    // Prerequisite and stars are both met here, which leaves the missing scene as the condition in
    // WorldMapLevel::Unlock that can hold the level shut.
    return "Coming soon";
}

void WorldMapLockedNotice::Show(const WorldMapNode* node) {
    const WorldMapLevel* level = LevelOf(node);
    if (!level || !label) return;
    label->text = Reason(*level, levelManager ? levelManager->StarCount() : 0);
    if (panel) panel->SetActive(true);
    // Ends the timer of an earlier notice. Otherwise, with showTime 2.5, a notice given 2 seconds
    // after another would vanish after half a second.
    StopAllCoroutines();
    StartCoroutine(HideLater());
}

const WorldMapLevel* WorldMapLockedNotice::LevelOf(const WorldMapNode* node) const {
    if (!levelManager || !node) return nullptr;
    for (const WorldMapLevel* level : levelManager->levels) {
        if (!level) continue;
        const auto& paths = level->pathNodes;
        // The first match in list order wins, so a path node listed by two levels gets the earlier
        // level's reason.
        if (level->levelNode == node ||
            std::any_of(paths.begin(), paths.end(),
                        [node](const Ref<WorldMapNode>& p) { return p == node; }))
            return level;
    }
    return nullptr;
}

Routine WorldMapLockedNotice::HideLater() {
    co_await WaitSeconds{showTime};
    if (panel) panel->SetActive(false);
}

}  // namespace nb
