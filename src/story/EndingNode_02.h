#pragma once
// The ending's last stop: a second after the guide arrives it is gone.
#include "story/WisdomToothNode.h"

namespace nb {

class EndingNode_02 : public WisdomToothNode {
    NB_COMPONENT(EndingNode_02)
public:
    void StartNode() override;
    void ExitNode() override;
    void DoNode() override {}

private:
    Routine Vanish();
};

}  // namespace nb
