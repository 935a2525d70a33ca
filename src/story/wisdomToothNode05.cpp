/*
 * Puts the enemy out on arrival, speaks, shows the jump and the dive in pictures and types a tip.
 * DoNode then waits for the enemy to go off and sends the guide on; isSweetShifterActive keeps
 * that check closed until the tip is done.
 */
#include "story/wisdomToothNode05.h"

#include "platform/Register.h"
#include "platform/UI.h"

namespace nb {
namespace {

constexpr float kBlinkTime = 0.3f;
constexpr int kShows = 3;
constexpr const char* kTip = "Tip: Press jump and then press jump again to Attack";

}  // namespace

NB_REGISTER(wisdomToothNode05, WisdomToothLessonNode) {
    using N = wisdomToothNode05;
    t.Field("sweetShifter", &N::sweetShifter);
    t.Field("up", &N::up);
    t.Field("down", &N::down);
    t.Field("upImg", &N::upImg);
    t.Field("downImg", &N::downImg);
    t.Field("isSweetShifterActive", &N::isSweetShifterActive);
}

void wisdomToothNode05::StartNode() {
    TakeControl(false);
    SetActive(sweetShifter, true);
    StartCoroutine(Lesson());
}

void wisdomToothNode05::DoNode() {
    // An unset enemy counts as beaten, so it does not hold up the walk.
    if (!isSweetShifterActive || (sweetShifter && sweetShifter->activeSelf())) return;
    isSweetShifterActive = false;
    NextNode();
}

void wisdomToothNode05::ShowFace(bool jump) {
    SetActive(up, jump);
    SetActive(down, !jump);
}

Routine wisdomToothNode05::Lesson() {
    co_await Speak(text);
    ShowUI(false);
    ChangeAnimation("Idle");
    // Each round gives the jump and then the dive 0.6 s, with the image on for the first half: 3 x
    // 1.2 = 3.6 s in all.
    for (int i = 0; i < kShows; ++i) {
        ShowFace(true);
        SetShown(upImg, true);
        co_await WaitSeconds{kBlinkTime};
        SetShown(upImg, false);
        co_await WaitSeconds{kBlinkTime};
        ShowFace(false);
        SetShown(downImg, true);
        co_await WaitSeconds{kBlinkTime};
        SetShown(downImg, false);
        co_await WaitSeconds{kBlinkTime};
    }
    // The loop ends on the dive, so the picture is put back to the jump.
    ShowFace(true);
    SetShown(upImg, false);
    SetShown(downImg, false);
    ChangeAnimation("Idle");
    ShowUI(true);
    // Say and not Speak, so the guide keeps the "Idle" it was just given; typing clears the
    // lesson's first line from the panel.
    co_await Say(kTip);
    ShowUI(false);
    isSweetShifterActive = true;
    GiveControlBack();
}

}  // namespace nb
