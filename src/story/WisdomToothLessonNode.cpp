/*
 * Gives the lesson nodes their shared steps: locking and unlocking the hero, opening the panel and
 * speaking into it. A lesson calls TakeControl, awaits Speak, hides the panel itself and hands the
 * hero back with GiveControlBack. The parts are checked before use, so one left unset in a prefab
 * loses just its own effect.
 */
#include "story/WisdomToothLessonNode.h"

#include "platform/Physics.h"
#include "platform/Register.h"
#include "platform/UI.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerMobileInput.h"
#include "player/PlayerState.h"

namespace nb {
namespace {

constexpr float kBlinkTime = 0.3f;
constexpr int kBlinks = 3;

}  // namespace

NB_REGISTER(WisdomToothLessonNode, WisdomToothNode) {
    using N = WisdomToothLessonNode;
    t.Field("mobileInput", &N::mobileInput);
    t.Field("platformController", &N::platformController);
    t.Field("playerState", &N::playerState);
    t.Field("rb2d", &N::rb2d);
    t.Field("UI", &N::UI);
    t.Field("UIText", &N::UIText);
    t.Field("text", &N::text);
}

void WisdomToothLessonNode::TakeControl(bool stopHero) {
    if (mobileInput) mobileInput->SetEnabled(false);
    if (platformController) platformController->SetEnabled(false);
    if (playerState) playerState->playerAction = PlayerAction::Idle;
    if (UIText) UIText->text.clear();
    ShowUI(true);
    // Clears both axes, so a hero caught in mid-air loses its jump speed as well as its run.
    if (stopHero && rb2d) rb2d->SetVelocity({0, 0});
}

// The panel and playerAction stay as they are, so a lesson has to close the panel with
// ShowUI(false) on its own.
void WisdomToothLessonNode::GiveControlBack() {
    if (mobileInput) mobileInput->SetEnabled(true);
    if (platformController) platformController->SetEnabled(true);
}

void WisdomToothLessonNode::ShowUI(bool shown) { SetActive(UI, shown); }

void WisdomToothLessonNode::FaceHero() {
    if (mobileInput) LookAt(mobileInput->gameObject());
}

Routine WisdomToothLessonNode::Speak(std::string_view line, bool faceHero) {
    if (faceHero) FaceHero();
    co_await BeginTalking();
    co_await Say(line);
}

// Without UIText this finishes at once: no letters, no chatter, no closing hold, and a raised
// `skip` stays raised.
Routine WisdomToothLessonNode::Say(std::string_view line, bool* skip) {
    if (UIText) co_await TypeLine(UIText, line, skip);
}

// Ends with the image hidden after 3 x (0.3 + 0.3) = 1.8 s, and takes that long even when `image`
// is null.
Routine WisdomToothLessonNode::Blink(Ref<Image> image) {
    for (int i = 0; i < kBlinks; ++i) {
        SetShown(image, true);
        co_await WaitSeconds{kBlinkTime};
        SetShown(image, false);
        co_await WaitSeconds{kBlinkTime};
    }
}

void WisdomToothLessonNode::SetShown(Image* image, bool shown) {
    if (image) image->SetEnabled(shown);
}

void WisdomToothLessonNode::SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace nb
