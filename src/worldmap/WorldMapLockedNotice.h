#pragma once
// Says why the avatar cannot step onto a locked node: the level that must be finished first,
// or the stars still needed. Shown for a moment over the map after a press toward it.
#include <string>

#include "platform/Reflect.h"

namespace nb {

class Text;
class WorldMapLevel;
class WorldMapLevelManager;
class WorldMapNode;

class WorldMapLockedNotice : public Component {
    NB_COMPONENT(WorldMapLockedNotice)
public:
    // Tuning (set in prefabs)
    /// Seconds a notice stays.
    float showTime = 2.5f;

    // Parts (set in prefabs)
    /// The panel with the text; hidden until a notice is given.
    Ref<GameObject> panel;
    Ref<Text> label;
    Ref<WorldMapLevelManager> levelManager;

    /// Tells why `node` is locked; nothing for a node no level opens.
    void Show(const WorldMapNode* node);
    /// Two lines: "Opens after" and the level before, "Needs N stars" and how many are won,
    /// or "Coming soon" for a level not in the game yet.
    static std::string Reason(const WorldMapLevel& level, int starsWon);

    void Start() override;

private:
    const WorldMapLevel* LevelOf(const WorldMapNode* node) const;
    Routine HideLater();
};

}  // namespace nb
