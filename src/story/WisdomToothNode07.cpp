/*
 * Speaks the node's own line and eight farewell lines, then has DoNode move the exit into place.
 * Skip and the typing share one flag: the button raises it, and TypeLine clears it when it cuts
 * the line. The guide's walk ends here, as nothing calls NextNode.
 */
#include "story/WisdomToothNode07.h"

#include "level/Exit.h"
#include "platform/Register.h"

namespace nb {
namespace {

constexpr float kPause = 1;
// Before the fourth line the exit checks whether its door may open.
constexpr int kDoorLine = 3;
constexpr const char* kFarewell[] = {
    "The sweet monters are coming too close to Molarbrook village",
    "and tempting the baby teeth with sugar and sweets.",
    "You proved today that they are no match for you though, Nibbet! ",
    "Go through the portal and rescue all the baby teeth who have got lost.",
    "and defeat any sugar monsters as you go!",
    "we can't have them rotting all the teeth in Molarbrook village.",
    "Be careful, Nibbet! Remember to use toothpaste if you get hurt.",
    "Good Luck! We are all counting on you.",
};

}  // namespace

NB_REGISTER(WisdomToothNode07, WisdomToothLessonNode) {
    using N = WisdomToothNode07;
    t.Field("skipButton", &N::skipButton);
    t.Field("exit", &N::exit);
    t.Field("exitPos", &N::exitPos);
    t.Field("openDoor", &N::openDoor);
    t.Field("skip", &N::skip);
    t.Op("Skip", &N::Skip);
}

void WisdomToothNode07::StartNode() {
    TakeControl(true);
    StartCoroutine(Lesson());
}

void WisdomToothNode07::DoNode() {
    if (!openDoor) return;
    // Cleared first, so the exit is placed once and not in every physics step.
    openDoor = false;
    if (exit) exit->transform().SetPosition(exitPos);
}

void WisdomToothNode07::Skip() {
    skip = true;
    // Stays hidden until Lesson shows it again for the next line.
    SetActive(skipButton, false);
}

Routine WisdomToothNode07::Lesson() {
    // Typed without the flag, so this line cannot be cut short.
    co_await Speak(text);
    for (int i = 0; i < static_cast<int>(std::size(kFarewell)); ++i) {
        if (i == kDoorLine && exit)
            if (auto* door = exit->GetComponent<Exit>()) door->CheckOpenDoor();
        SetActive(skipButton, true);
        // Say and not Speak, since the guide already faces the hero and has been asked to "Talk".
        co_await Say(kFarewell[i], &skip);
    }
    ShowUI(false);
    GiveControlBack();
    co_await WaitSeconds{kPause};
    // DoNode picks this up in a physics step while the guide stands here, and moves the exit.
    openDoor = true;
    ChangeAnimation("Idle");
}

}  // namespace nb
