#pragma once
// The jump lesson: the guide waits, facing the hero, until the hero walks into the area that
// stops it; then it teaches the jump and waits for the coin it puts up high.
#include "story/WisdomToothLessonNode.h"

namespace nb {

class WisdomToothPlayerInputDisable;

class WisdomToothNode01 : public WisdomToothLessonNode {
    NB_COMPONENT(WisdomToothNode01)
public:
    // Parts (set in prefabs)
    Ref<Image> leftArrowImg;
    Ref<Image> UpArrowImg;
    /// The area where the hero is stopped for the lesson.
    Ref<WisdomToothPlayerInputDisable> playerInputDisable;
    Ref<GameObject> coin;

    // Run time
    /// The coin is out and the lesson waits for it.
    bool isCoinActive = false;

    void StartNode() override;
    void ExitNode() override {}
    void DoNode() override;

private:
    Routine Lesson();
    Routine MoveOn();
};

}  // namespace nb
