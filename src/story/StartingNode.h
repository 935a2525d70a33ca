#pragma once
// The tutorial's first stop, where the guide stands at the start: it greets the hero, points
// the way to the right and gives the controls over.
#include "story/WisdomToothLessonNode.h"

namespace nb {

class StartingNode : public WisdomToothLessonNode {
    NB_COMPONENT(StartingNode)
public:
    Ref<Image> rightArrowImg;

    void StartNode() override;
    void ExitNode() override;
    void DoNode() override {}

private:
    Routine Lesson();
};

}  // namespace nb
