/*
 * Start sets off the animation and its sound, and animation events drive the rest: DisableInput
 * first, Disabe last. The optional parts are each checked, so a scene may leave them out.
 */
#include "worldmap/WorldMapLevelEnterScreenWipe.h"

#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "player/PlayerMobileInput.h"

namespace nb {

NB_REGISTER(WorldMapLevelEnterScreenWipe, Component) {
    using C = WorldMapLevelEnterScreenWipe;
    t.Field("wipeAnimator", &C::wipeAnimator);
    t.Field("UI", &C::UI);
    t.Field("playerMask", &C::playerMask);
    t.Field("worldMapAudioSource", &C::worldMapAudioSource);
    t.Field("exitPortalClip", &C::exitPortalClip);
    t.Field("mobileInput", &C::mobileInput);
    t.Op("DisableInput", &C::DisableInput);
    t.Op("Disabe", &C::Disabe);
}

void WorldMapLevelEnterScreenWipe::Start() {
    if (wipeAnimator) wipeAnimator->SetTrigger("Enter");
    if (worldMapAudioSource && exitPortalClip) worldMapAudioSource->PlayOneShot(exitPortalClip);
}

void WorldMapLevelEnterScreenWipe::DisableInput() {
    if (mobileInput) mobileInput->SetEnabled(false);
}

void WorldMapLevelEnterScreenWipe::Disabe() {
    if (UI) UI->SetActive(true);
    if (playerMask) playerMask->SetEnabled(true);
    // Undoes DisableInput; if this event did not arrive, the hero would stay without input.
    if (mobileInput) mobileInput->SetEnabled(true);
    // Comes last because it deactivates the object this component itself sits on.
    gameObject()->SetActive(false);
}

}  // namespace nb
