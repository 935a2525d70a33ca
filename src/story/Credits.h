#pragma once
// The credits: they stand a while, fade, and the title screen returns.
#include "platform/Reflect.h"

namespace nb {

class Animator;
class Text;

class Credits : public Component {
    NB_COMPONENT(Credits)
public:
    /// Trigger "Fade"; its clip calls FinishedFade at its end.
    Animator* creditsAnimator = nullptr;
    Text* text1 = nullptr;
    Text* text2 = nullptr;

    void Start() override;
    void FinishedFade();

private:
    Routine WaitThenFade();
};

}  // namespace nb
