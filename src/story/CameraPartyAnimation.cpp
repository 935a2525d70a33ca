/*
 * Runs a timeline in two halves, joined by an animation. Start's coroutine waits and triggers the
 * camera, and the camera's clip calls EndOfScoll, which launches the rockets and starts the second
 * coroutine. An unset part is skipped while the waits still run, so the second half keeps its
 * length.
 */
#include "story/CameraPartyAnimation.h"

#include "platform/Animator.h"
#include "platform/Register.h"
#include "platform/World.h"
#include "story/FireworkAnimation.h"

namespace nb {
namespace {

// Each wait starts when the previous one ends, so changing one shifts all that follows.
constexpr float kThirdRocketDelay = 2;
constexpr float kBeforeFade = 6;
constexpr float kFadeTime = 3;

}  // namespace

NB_REGISTER(CameraPartyAnimation, Component) {
    t.Field("cameraAnimator", &CameraPartyAnimation::cameraAnimator);
    t.Field("fireWork01", &CameraPartyAnimation::fireWork01);
    t.Field("fireWork02", &CameraPartyAnimation::fireWork02);
    t.Field("fireWork03", &CameraPartyAnimation::fireWork03);
    t.Field("UIAnimator", &CameraPartyAnimation::UIAnimator);
    t.Field("FadeOut", &CameraPartyAnimation::FadeOut);
    t.Field("sceneToLoad", &CameraPartyAnimation::sceneToLoad);
    t.Field("timeToScroll", &CameraPartyAnimation::timeToScroll);
    t.Op("EndOfScoll", &CameraPartyAnimation::EndOfScoll);
}

void CameraPartyAnimation::Start() { StartCoroutine(WaitThenScroll()); }

Routine CameraPartyAnimation::WaitThenScroll() {
    co_await WaitSeconds{timeToScroll};
    ScrollUp();
}

void CameraPartyAnimation::ScrollUp() {
    if (cameraAnimator) cameraAnimator->SetTrigger("ScrollUp");
}

void CameraPartyAnimation::EndOfScoll() {
    if (fireWork01) fireWork01->StartFireWork("FlyUp");
    if (fireWork02) fireWork02->StartFireWork("FlyUp2");
    if (UIAnimator) UIAnimator->SetTrigger("TextScroll");
    StartCoroutine(Finale());
}

// Counted from EndOfScoll: the third rocket at 2 s, the fade at 2 + 6 = 8 s, the next scene at 8 +
// 3 = 11 s.
Routine CameraPartyAnimation::Finale() {
    co_await WaitSeconds{kThirdRocketDelay};
    if (fireWork03) fireWork03->StartFireWork("FlyUp3");
    co_await WaitSeconds{kBeforeFade};
    if (FadeOut) FadeOut->SetTrigger("Fade");
    // The fade does not report its end, so this wait has to last as long as its clip.
    co_await WaitSeconds{kFadeTime};
    gameObject()->world().LoadScene(sceneToLoad);
}

}  // namespace nb
