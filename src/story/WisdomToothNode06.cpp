/*
 * Speaks, sets the hero's health to 4 and puts out the toothpaste; DoNode then waits for the
 * health to rise above 4 before it sends the guide on. That check is already live during the last
 * two lines, before the controls are back.
 */
#include "story/WisdomToothNode06.h"

#include "level/PlayerHealthPickup.h"
#include "platform/Register.h"
#include "player/HealthBar.h"
#include "player/PlayerHealth.h"

namespace nb {
namespace {

constexpr float kPause = 1;
constexpr int kLessonHealth = 4;
constexpr const char* kOwner = "WisdomToothNode06";
constexpr const char* kGrubby = "You're looking a little grubby from all those heroics.";
constexpr const char* kGo = "Go and get cleaned up, use that toothpaste over there.";
constexpr const char* kTip = "Tip: Jump then press jump again to use the toothpaste.";

}  // namespace

NB_REGISTER(WisdomToothNode06, WisdomToothLessonNode) {
    using N = WisdomToothNode06;
    t.Field("playerHealth", &N::playerHealth);
    t.Field("toothpaste", &N::toothpaste);
    t.Field("toothPasteActive", &N::toothPasteActive);
}

void WisdomToothNode06::StartNode() {
    TakeControl(false);
    StartCoroutine(Lesson());
}

void WisdomToothNode06::DoNode() {
    // Healing shows as health above the lesson's value: 4 keeps waiting, 5 goes on.
    if (!toothPasteActive || !playerHealth || playerHealth->health <= kLessonHealth) return;
    if (!toothpaste || !toothpaste->activeSelf()) return;
    toothPasteActive = false;
    toothpaste->SetActive(false);
    NextNode();
}

void WisdomToothNode06::LowerHealth() {
    if (!playerHealth) return;
    // A fixed value, not a subtraction, so DoNode's test starts from 4 whatever the hero had
    // before.
    playerHealth->health = kLessonHealth;
    // The HUD shows what the hero has, as it does after a hurt.
    auto* bar = playerHealth->GetComponent<PlayerHealthPickup>();
    // The health is already set here, so a missing bar costs just the HUD update.
    if (!bar || !HasHealthBar(kOwner, bar->healthBarImage, bar->hpLetterImage,
                              bar->healthBarFlashImage, bar->hpLetterFlashImage))
        return;
    // Health counts from 1 and the sprite entries from 0, so health 4 shows entry 3.
    ShowHealthBarEntry(kOwner, bar->healthBarImage, bar->healthBarSprites, kLessonHealth - 1,
                       "healthBarSprites");
    ShowHealthBarEntry(kOwner, bar->hpLetterImage, bar->hpLetterSprites, kLessonHealth - 1,
                       "hpLetterSprites");
}

Routine WisdomToothNode06::Lesson() {
    co_await Speak(text);
    co_await Say(kGrubby);
    // The health must be down by the time toothPasteActive goes up, or a hero with more than 4
    // would pass DoNode's test without healing.
    LowerHealth();
    SetActive(toothpaste, true);
    toothPasteActive = true;
    co_await Say(kGo);
    co_await Say(kTip);
    ShowUI(false);
    GiveControlBack();
    co_await WaitSeconds{kPause};
}

}  // namespace nb
