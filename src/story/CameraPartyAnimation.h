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
    // Tuning (set in prefabs)
    int sceneToLoad = 0;
    /// Seconds before the climb.
    float timeToScroll = 2;

    // Parts (set in prefabs)
    /// Trigger "ScrollUp"; its clip calls EndOfScoll at the top.
    Ref<Animator> cameraAnimator;
    Ref<FireworkAnimation> fireWork01;
    Ref<FireworkAnimation> fireWork02;
    Ref<FireworkAnimation> fireWork03;
    /// Trigger "TextScroll".
    Ref<Animator> UIAnimator;
    /// Trigger "Fade".
    Ref<Animator> FadeOut;

    void Start() override;
    void ScrollUp();
    void EndOfScoll();

private:
    Routine WaitThenScroll();
    Routine Finale();
};

}  // namespace nb
