#pragma once
// Where the ending gives the hero back: the stopping area goes, the panel hides and the
// player may walk again while the guide moves on.
#include "story/WisdomToothNode.h"

namespace nb {

class PlatformPlayerController;
class PlayerMobileInput;

class EndingNode_1 : public WisdomToothNode {
    NB_COMPONENT(EndingNode_1)
public:
    Ref<PlayerMobileInput> mobileInput;
    Ref<PlatformPlayerController> platformController;
    Ref<GameObject> UI;
    /// The area that stopped the hero.
    Ref<GameObject> inputDisabler;

    void StartNode() override;
    void ExitNode() override;
    void DoNode() override {}
};

}  // namespace nb
