/*
 * Brings the baby tooth out, speaks and frees the hero, after which DoNode polls Rescued and sends
 * the guide on. isBabyToothActive holds that check back until the speech is over.
 */
#include "story/WisdomToothNode03.h"

#include "level/BabyTeethCollected.h"
#include "platform/Physics.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(WisdomToothNode03, WisdomToothLessonNode) {
    t.Field("babyTooth", &WisdomToothNode03::babyTooth);
    t.Field("isBabyToothActive", &WisdomToothNode03::isBabyToothActive);
}

void WisdomToothNode03::StartNode() {
    TakeControl(true);
    StartCoroutine(Lesson());
}

void WisdomToothNode03::DoNode() {
    if (!isBabyToothActive || !Rescued()) return;
    isBabyToothActive = false;
    // This is the hero's body, not the guide's; the controls stay on.
    if (rb2d) rb2d->SetVelocity({0, 0});
    NextNode();
}

bool WisdomToothNode03::Rescued() const {
    return !babyTooth || !babyTooth->activeSelf() || (figure && !figure->activeSelf());
}

Routine WisdomToothNode03::Lesson() {
    SetActive(babyTooth, true);
    // With no BabyTeethCollected below the tooth, `figure` stays null and Rescued goes by the
    // tooth's own object.
    if (babyTooth)
        if (auto* run = babyTooth->GetComponentInChildren<BabyTeethCollected>())
            figure = run->gameObject();
    co_await Speak(text);
    ShowUI(false);
    ChangeAnimation("Idle");
    isBabyToothActive = true;
    GiveControlBack();
}

}  // namespace nb
