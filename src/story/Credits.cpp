/*
 * Start's coroutine only waits and triggers the fade. The clip then calls FinishedFade, which
 * loads the title screen, so the length of the fade is set by the clip and not by a constant here.
 */
#include "story/Credits.h"

#include "common/SceneIndex.h"
#include "platform/Animator.h"
#include "platform/Register.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace nb {
namespace {

constexpr float kBeforeFade = 4;

}  // namespace

NB_REGISTER(Credits, Component) {
    t.Field("creditsAnimator", &Credits::creditsAnimator);
    t.Field("text1", &Credits::text1);
    t.Field("text2", &Credits::text2);
    t.Op("FinishedFade", &Credits::FinishedFade);
}

void Credits::Start() { StartCoroutine(WaitThenFade()); }

Routine Credits::WaitThenFade() {
    co_await WaitSeconds{kBeforeFade};
    if (creditsAnimator) creditsAnimator->SetTrigger("Fade");
}

void Credits::FinishedFade() {
    // Both texts are hidden before the title is asked for.
    if (text1) text1->gameObject()->SetActive(false);
    if (text2) text2->gameObject()->SetActive(false);
    gameObject()->world().LoadScene(SceneIndex::kTitle);
}

}  // namespace nb
