/*
 * Runs in two stages that DoNode polls for: the area's hasDisabled flag starts Lesson, and the
 * coin's disappearance afterwards starts MoveOn. Arrival itself just turns the idle guide to the
 * hero.
 */
#include "story/WisdomToothNode01.h"

#include "platform/Register.h"
#include "platform/UI.h"
#include "story/WisdomToothPlayerInputDisable.h"

namespace nb {
namespace {

constexpr float kPause = 1;

}  // namespace

NB_REGISTER(WisdomToothNode01, WisdomToothLessonNode) {
    using N = WisdomToothNode01;
    t.Field("leftArrowImg", &N::leftArrowImg);
    t.Field("UpArrowImg", &N::UpArrowImg);
    t.Field("playerInputDisable", &N::playerInputDisable);
    t.Field("coin", &N::coin);
    t.Field("isCoinActive", &N::isCoinActive);
}

void WisdomToothNode01::StartNode() {
    ChangeAnimation("Idle");
    FaceHero();
}

void WisdomToothNode01::DoNode() {
    if (isCoinActive && (!coin || !coin->activeSelf())) {
        isCoinActive = false;  // taken: move on once
        StartCoroutine(MoveOn());
    }
    if (playerInputDisable && playerInputDisable->hasDisabled) {
        // Cleared before Lesson starts, or the next physics step would start a second one; with
        // the area off, the hero cannot set it off again.
        playerInputDisable->hasDisabled = false;
        playerInputDisable->gameObject()->SetActive(false);
        StartCoroutine(Lesson());
    }
}

Routine WisdomToothNode01::Lesson() {
    TakeControl(false);  // the area has stopped the hero already
    co_await Speak(text);
    ShowUI(false);
    ChangeAnimation("Idle");
    co_await Blink(UpArrowImg);
    GiveControlBack();
    SetActive(coin, true);
    // Raised once the coin is out, because DoNode would count a coin still hidden as taken.
    isCoinActive = true;
}

Routine WisdomToothNode01::MoveOn() {
    co_await WaitSeconds{kPause};
    NextNode();
    // Switched off last, when the mover already has its next node.
    gameObject()->SetActive(false);
}

}  // namespace nb
