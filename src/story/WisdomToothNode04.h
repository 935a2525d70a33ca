#pragma once
// A word on the way: the guide speaks, gives the controls back and walks on.
#include "story/WisdomToothLessonNode.h"

namespace nb {

class WisdomToothNode04 : public WisdomToothLessonNode {
    NB_COMPONENT(WisdomToothNode04)
public:
    void StartNode() override;
    void ExitNode() override {}
    void DoNode() override {}

private:
    Routine Lesson();
};

}  // namespace nb
