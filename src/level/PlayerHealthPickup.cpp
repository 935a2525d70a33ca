#include "level/PlayerHealthPickup.h"

#include <string>
#include <string_view>

#include "level/HealthUpToothPaste.h"
#include "platform/LogOnce.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "player/PlayerHealth.h"
#include "player/PlayerSoundEffects.h"
#include "player/SceneReference.h"

namespace nb {
namespace {

constexpr int kFullHealth = 5;
constexpr float kFlashTime = 0.2f;

// A health the arrays have no picture for is a fault of the scene: said once, and the image
// keeps the picture it has.
void ShowEntry(Image* image, const std::vector<Sprite*>& sprites, int index,
               std::string_view field) {
    if (index >= 0 && index < static_cast<int>(sprites.size())) {
        image->sprite = sprites[index];
        return;
    }
    LogOnce(
        {"PlayerHealthPickup: ", field, " has no entry for health ", std::to_string(index + 1)});
}

}  // namespace

NB_REGISTER(PlayerHealthPickup, Component) {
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
    if (!o->CompareTag("ToothPaste") || playerHealth->health == kFullHealth) return;
    StartCoroutine(ChangeUI());
    o->parentObject()->GetComponent<HealthUpToothPaste>()->PickedUp();
    playerSoundEffects->PickedUpHealth();
}

Routine PlayerHealthPickup::ChangeUI() {
    const int health = ++playerHealth->health;
    const bool bar = HasHealthBar();
    if (bar) {
        ShowEntry(healthBarImage, healthBarSprites, health - 1, "healthBarSprites");
        ShowEntry(hpLetterImage, hpLetterSprites, health - 1, "hpLetterSprites");
        ShowFlashes(true);
        ShowEntry(healthBarFlashImage, healthBarFlashSprites, health - 1, "healthBarFlashSprites");
        hpLetterFlashImage->sprite = hpLetterFlashSprite;
    }
    co_await WaitSeconds{kFlashTime};

    if (bar) ShowFlashes(false);
}

bool PlayerHealthPickup::HasHealthBar() const {
    const char* o = "PlayerHealthPickup";
    // Each is checked, so that every missing one is named.
    const bool bar = SceneReference(healthBarImage, o, "healthBarImage");
    const bool letter = SceneReference(hpLetterImage, o, "hpLetterImage");
    const bool barFlash = SceneReference(healthBarFlashImage, o, "healthBarFlashImage");
    const bool letterFlash = SceneReference(hpLetterFlashImage, o, "hpLetterFlashImage");
    return bar && letter && barFlash && letterFlash;
}

void PlayerHealthPickup::ShowFlashes(bool on) {
    healthBarFlashImage->gameObject()->SetActive(on);
    hpLetterFlashImage->gameObject()->SetActive(on);
}

}  // namespace nb
