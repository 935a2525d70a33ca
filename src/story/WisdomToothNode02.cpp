/*
 * Teaches on arrival, then DoNode waits for the coin to go before Thanks sends the guide on. The
 * hero is locked during both speeches and free between them to fetch the coin.
 */
#include "story/WisdomToothNode02.h"

#include "platform/Register.h"
#include "platform/UI.h"

namespace nb {
namespace {

constexpr const char* kThanks = "wonderful! I'm always losing my coins. You may keep any you find.";

}  // namespace

NB_REGISTER(WisdomToothNode02, WisdomToothLessonNode) {
    t.Field("leftArrowImg", &WisdomToothNode02::leftArrowImg);
    t.Field("coin", &WisdomToothNode02::coin);
    t.Field("isCoinActive", &WisdomToothNode02::isCoinActive);
}

void WisdomToothNode02::StartNode() {
    TakeControl(true);
    StartCoroutine(Lesson());
}

void WisdomToothNode02::DoNode() {
    // Waits while the coin is on; an unset coin counts as taken, like one switched off.
    if (!isCoinActive || (coin && coin->activeSelf())) return;
    isCoinActive = false;  // taken: thank once
    StartCoroutine(Thanks());
}

Routine WisdomToothNode02::Lesson() {
    co_await Speak(text);
    ShowUI(false);
    ChangeAnimation("Idle");
    co_await Blink(leftArrowImg);
    SetActive(coin, true);
    isCoinActive = true;
    GiveControlBack();
}

Routine WisdomToothNode02::Thanks() {
    // Lesson gave the controls back for the coin, so they are taken again for this speech.
    TakeControl(true);
    co_await Speak(kThanks);
    ShowUI(false);
    ChangeAnimation("Idle");
    GiveControlBack();
    NextNode();
    gameObject()->SetActive(false);
}

}  // namespace nb
