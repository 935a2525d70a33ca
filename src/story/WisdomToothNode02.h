#pragma once
// The run-left lesson: a coin behind the hero, and the guide's thanks once it is taken.
#include "story/WisdomToothLessonNode.h"

namespace nb {

class WisdomToothNode02 : public WisdomToothLessonNode {
    NB_COMPONENT(WisdomToothNode02)
public:
    // Parts (set in prefabs)
    Ref<Image> leftArrowImg;
    Ref<GameObject> coin;

    // Run time
    /// The coin is out and the lesson waits for it.
    bool isCoinActive = false;

    void StartNode() override;
    void ExitNode() override {}
    void DoNode() override;

private:
    Routine Lesson();
    Routine Thanks();
};

}  // namespace nb
