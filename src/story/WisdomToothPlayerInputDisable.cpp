/*
 * Locks and stops the hero as soon as something enters the area, and raises hasDisabled as the
 * signal to the lesson. WisdomToothNode01 polls that flag, clears it and later gives the controls
 * back; nothing here restores them.
 */
#include "story/WisdomToothPlayerInputDisable.h"

#include "platform/Physics.h"
#include "platform/Register.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerMobileInput.h"
#include "player/PlayerState.h"

namespace nb {

NB_REGISTER(WisdomToothPlayerInputDisable, Component) {
    t.Field("mobileInput", &WisdomToothPlayerInputDisable::mobileInput);
    t.Field("platformController", &WisdomToothPlayerInputDisable::platformController);
    t.Field("playerState", &WisdomToothPlayerInputDisable::playerState);
    t.Field("rb2d", &WisdomToothPlayerInputDisable::rb2d);
    t.Field("hasDisabled", &WisdomToothPlayerInputDisable::hasDisabled);
}

// The collider is not looked at: the parts set in the prefab are stopped, whatever entered.
void WisdomToothPlayerInputDisable::OnTriggerEnter2D(Collider2D*) {
    if (mobileInput) mobileInput->SetEnabled(false);
    if (platformController) platformController->SetEnabled(false);
    if (playerState) playerState->playerAction = PlayerAction::Idle;
    if (rb2d) rb2d->SetVelocity({0, 0});
    hasDisabled = true;
}

}  // namespace nb
