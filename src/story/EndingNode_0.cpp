/*
 * StartNode takes the controls and opens the panel, then leaves the rest to the Speak coroutine.
 * Nothing here gives the controls back; EndingNode_1 does that.
 */
#include "story/EndingNode_0.h"

#include "platform/Register.h"
#include "platform/UI.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerMobileInput.h"

namespace nb {

NB_REGISTER(EndingNode_0, WisdomToothNode) {
    t.Field("mobileInput", &EndingNode_0::mobileInput);
    t.Field("platformController", &EndingNode_0::platformController);
    t.Field("UI", &EndingNode_0::UI);
    t.Field("UIText", &EndingNode_0::UIText);
    t.Field("text", &EndingNode_0::text);
}

void EndingNode_0::StartNode() {
    if (mobileInput) mobileInput->SetEnabled(false);
    if (platformController) platformController->SetEnabled(false);
    // Emptied before the panel appears, so that no earlier words show in it.
    if (UIText) UIText->text.clear();
    if (UI) UI->SetActive(true);
    StartCoroutine(Speak());
}

void EndingNode_0::ExitNode() { gameObject()->SetActive(false); }

Routine EndingNode_0::Speak() {
    co_await BeginTalking();
    // Awaited, so the guide turns idle and moves on only after the line is typed out.
    if (UIText) co_await TypeLine(UIText, text);
    ChangeAnimation("Idle");
    NextNode();
}

}  // namespace nb
