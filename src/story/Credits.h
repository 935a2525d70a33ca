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
    Ref<Animator> creditsAnimator;
    Ref<Text> text1;
    Ref<Text> text2;

    void Start() override;
    void FinishedFade();

private:
    Routine WaitThenFade();
};

}  // namespace nb
