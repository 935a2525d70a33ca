#pragma once
// The party's timeline: a pause, the camera's climb to the sky, then the rockets and the
// closing text, the fade, and the next scene.
#include "platform/Reflect.h"

namespace nb {

class Animator;
class FireworkAnimation;

class CameraPartyAnimation : public Component {
    NB_COMPONENT(CameraPartyAnimation)
public:
    /// Trigger "ScrollUp"; its clip calls EndOfScoll at the top.
    Animator* cameraAnimator = nullptr;
    FireworkAnimation* fireWork01 = nullptr;
    FireworkAnimation* fireWork02 = nullptr;
    FireworkAnimation* fireWork03 = nullptr;
    /// Trigger "TextScroll".
    Animator* UIAnimator = nullptr;
    /// Trigger "Fade".
    Animator* FadeOut = nullptr;
    int sceneToLoad = 0;
    /// Seconds before the climb.
    float timeToScroll = 2;

    void Start() override;
    void ScrollUp();
    void EndOfScoll();

private:
    Routine WaitThenScroll();
    Routine Finale();
};

}  // namespace nb
