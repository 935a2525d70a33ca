/*
 * Undoes what EndingNode_0 set up, all within StartNode and without a coroutine, so the guide
 * moves on without a pause.
 */
#include "story/EndingNode_1.h"

#include "platform/Register.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerMobileInput.h"

namespace nb {

NB_REGISTER(EndingNode_1, WisdomToothNode) {
    t.Field("mobileInput", &EndingNode_1::mobileInput);
    t.Field("platformController", &EndingNode_1::platformController);
    t.Field("UI", &EndingNode_1::UI);
    t.Field("inputDisabler", &EndingNode_1::inputDisabler);
}

void EndingNode_1::StartNode() {
    // Goes before the controls return, so the area is already off when the hero can walk again.
    if (inputDisabler) inputDisabler->SetActive(false);
    if (UI) UI->SetActive(false);
    if (mobileInput) mobileInput->SetEnabled(true);
    if (platformController) platformController->SetEnabled(true);
    ChangeAnimation("Idle");
    NextNode();
}

void EndingNode_1::ExitNode() {
    gameObject()->SetActive(false);
    ChangeAnimation("Idle");
}

}  // namespace nb
