/*
 * StartNode clears and shows the panel, and the Lesson coroutine does the rest in order.
 */
#include "story/StartingNode.h"

#include "platform/Register.h"
#include "platform/UI.h"

namespace nb {

NB_REGISTER(StartingNode, WisdomToothLessonNode) {
    t.Field("rightArrowImg", &StartingNode::rightArrowImg);
}

void StartingNode::StartNode() {
    // The controls stay as the level starts them.
    if (UIText) UIText->text.clear();
    ShowUI(true);
    StartCoroutine(Lesson());
}

void StartingNode::ExitNode() { gameObject()->SetActive(false); }

Routine StartingNode::Lesson() {
    co_await Speak(text, false);
    ShowUI(false);
    ChangeAnimation("Idle");
    // Awaited, so the arrow has finished blinking before control is handed over and the guide
    // moves on.
    co_await Blink(rightArrowImg);
    GiveControlBack();
    NextNode();
}

}  // namespace nb
