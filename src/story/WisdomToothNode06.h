#pragma once
// The toothpaste lesson: the guide takes a point of the hero's health, puts out a toothpaste
// dispenser and waits until the hero has healed with it.
#include "story/WisdomToothLessonNode.h"

namespace nb {

class PlayerHealth;

class WisdomToothNode06 : public WisdomToothLessonNode {
    NB_COMPONENT(WisdomToothNode06)
public:
    // Parts (set in prefabs)
    Ref<PlayerHealth> playerHealth;
    /// The lesson's dispenser; put away once it has healed the hero.
    Ref<GameObject> toothpaste;

    // Run time
    /// The dispenser is out and the lesson waits for the hero to heal.
    bool toothPasteActive = false;

    void StartNode() override;
    void ExitNode() override {}
    void DoNode() override;

private:
    Routine Lesson();
    /// The health the lesson leaves the hero with, on the hero and on the HUD.
    void LowerHealth();
};

}  // namespace nb
