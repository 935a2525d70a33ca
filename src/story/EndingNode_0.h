#pragma once
// The ending's first stop: the guide takes the hero's controls and says its closing line,
// then walks on with the panel still shown.
#include <string>

#include "story/WisdomToothNode.h"

namespace nb {

class PlatformPlayerController;
class PlayerMobileInput;

class EndingNode_0 : public WisdomToothNode {
    NB_COMPONENT(EndingNode_0)
public:
    // Tuning (set in prefabs)
    std::string text;

    // Parts (set in prefabs)
    Ref<PlayerMobileInput> mobileInput;
    Ref<PlatformPlayerController> platformController;
    Ref<GameObject> UI;
    Ref<Text> UIText;

    void StartNode() override;
    void ExitNode() override;
    void DoNode() override {}

private:
    Routine Speak();
};

}  // namespace nb
