/*
 * Turns a touched toothpaste tube into one health point. The trigger handler filters the touch,
 * starts ChangeUI, which raises PlayerHealth and flashes the bar, and then tells the tube and the
 * sound effects. The health itself does not depend on the HUD: without its images the point is
 * still given and only the pictures are skipped.
 */
#include "level/PlayerHealthPickup.h"

#include <string>
#include <string_view>

#include "level/HealthUpToothPaste.h"
#include "platform/LogOnce.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "player/HealthBar.h"
#include "player/PlayerHealth.h"
#include "player/PlayerSoundEffects.h"
#include "player/SceneReference.h"

namespace nb {
namespace {

constexpr int kFullHealth = 5;
constexpr float kFlashTime = 0.2f;

constexpr const char* kOwner = "PlayerHealthPickup";

}  // namespace

NB_REGISTER(PlayerHealthPickup, Component) {
    t.Requires<PlayerHealth, PlayerSoundEffects>();
    using P = PlayerHealthPickup;
    t.Field("healthBarImage", &P::healthBarImage);
    t.Field("hpLetterImage", &P::hpLetterImage);
    t.Field("healthBarSprites", &P::healthBarSprites);
    t.Field("hpLetterSprites", &P::hpLetterSprites);
    t.Field("healthBarFlashImage", &P::healthBarFlashImage);
    t.Field("hpLetterFlashImage", &P::hpLetterFlashImage);
    t.Field("healthBarFlashSprites", &P::healthBarFlashSprites);
    t.Field("hpLetterFlashSprite", &P::hpLetterFlashSprite);
    t.Field("playerHealth", &P::playerHealth);
    t.Field("playerSoundEffects", &P::playerSoundEffects);
}

void PlayerHealthPickup::Start() {
    playerHealth = GetComponent<PlayerHealth>();
    playerSoundEffects = GetComponent<PlayerSoundEffects>();
}

void PlayerHealthPickup::OnTriggerEnter2D(Collider2D* other) {
    GameObject* o = other->gameObject();
    // At 4 the tube is taken and health becomes 5; at 5 the handler returns before the tube is
    // told anything, so it stays for later.
    if (!o->CompareTag("ToothPaste") || playerHealth->health == kFullHealth) return;
    StartCoroutine(ChangeUI());
    // The touched collider sits on a child object; the tube's own component is on the parent.
    o->parentObject()->GetComponent<HealthUpToothPaste>()->PickedUp();
    playerSoundEffects->PickedUpHealth();
}

Routine PlayerHealthPickup::ChangeUI() {
    // Raised first and kept in a local, so every picture below uses the same value: a heal from 2
    // to 3 shows entry 2 of each list.
    const int health = ++playerHealth->health;
    const bool bar = HasHealthBar(kOwner, healthBarImage, hpLetterImage, healthBarFlashImage,
                                  hpLetterFlashImage);
    if (bar) {
        ShowHealthBarEntry(kOwner, healthBarImage, healthBarSprites, health - 1,
                           "healthBarSprites");
        ShowHealthBarEntry(kOwner, hpLetterImage, hpLetterSprites, health - 1, "hpLetterSprites");
        ShowHealthBarFlashes(healthBarFlashImage, hpLetterFlashImage, true);
        ShowHealthBarEntry(kOwner, healthBarFlashImage, healthBarFlashSprites, health - 1,
                           "healthBarFlashSprites");
        hpLetterFlashImage->sprite = hpLetterFlashSprite;
    }
    co_await WaitSeconds{kFlashTime};

    // Uses the answer from before the wait, so the overlays are switched off only if this routine
    // switched them on.
    if (bar) ShowHealthBarFlashes(healthBarFlashImage, hpLetterFlashImage, false);
}

}  // namespace nb
