/*
 * Speaks one line with the hero's controls off, gives them back and sends the guide on a second
 * later, with no condition to wait for.
 */
#include "story/WisdomToothNode04.h"

#include "platform/Register.h"

namespace nb {
namespace {

constexpr float kPause = 1;

}  // namespace

NB_REGISTER(WisdomToothNode04, WisdomToothLessonNode) {}

void WisdomToothNode04::StartNode() {
    TakeControl(false);
    StartCoroutine(Lesson());
}

Routine WisdomToothNode04::Lesson() {
    co_await Speak(text);
    ShowUI(false);
    ChangeAnimation("Idle");
    GiveControlBack();
    co_await WaitSeconds{kPause};
    NextNode();
}

}  // namespace nb
