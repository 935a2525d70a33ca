/*
 * Turns the guide's trigger contacts into StartNode and ExitNode, and lends derived nodes the
 * guide's movement, animation and typed speech. The helpers reach the mover through wisdomTooth,
 * recorded on arrival; while it is unset they do nothing. The mover in turn reads isAtNode to know
 * when to stop and call DoNode.
 */
#include "story/WisdomToothNode.h"

#include "platform/Physics.h"
#include "platform/Register.h"
#include "platform/UI.h"
#include "story/WisdomToothMover.h"
#include "story/WisdomToothTalkingSound.h"

namespace nb {
namespace {

constexpr float kLetterTime = 0.1f;
constexpr float kLineHold = 1;
constexpr float kTalkSettle = 0.1f;

WisdomToothMover* Mover(GameObject* wisdomTooth) {
    return wisdomTooth ? wisdomTooth->GetComponent<WisdomToothMover>() : nullptr;
}

}  // namespace

NB_REGISTER(WisdomToothNode, Component) {
    t.Field("nextNode", &WisdomToothNode::nextNode);
    t.Field("isAtNode", &WisdomToothNode::isAtNode);
    t.Field("wisdomTooth", &WisdomToothNode::wisdomTooth);
    t.Field("talkingSound", &WisdomToothNode::talkingSound);
}

void WisdomToothNode::OnTriggerEnter2D(Collider2D* other) {
    if (!other->gameObject()->CompareTag("WisdomTooth")) return;
    isAtNode = true;
    // The touching collider belongs to a child of the guide, and the mover is looked up on the
    // parent. This must be recorded before StartNode, whose overrides use the mover straight away.
    wisdomTooth = other->gameObject()->parentObject();
    StartNode();
}

void WisdomToothNode::OnTriggerExit2D(Collider2D* other) {
    if (!other->gameObject()->CompareTag("WisdomTooth")) return;
    isAtNode = false;
    ExitNode();
}

void WisdomToothNode::PlayTalkingSound() {
    // Looked up on the guide when the prefab sets none, then kept for the following letters.
    if (!talkingSound && wisdomTooth)
        talkingSound = wisdomTooth->GetComponent<WisdomToothTalkingSound>();
    if (talkingSound) talkingSound->PlayTalkingSound();
}

void WisdomToothNode::NextNode() {
    if (WisdomToothMover* mover = Mover(wisdomTooth)) mover->ChangeNode(nextNode);
}

void WisdomToothNode::ChangeAnimation(const char* animation) {
    if (WisdomToothMover* mover = Mover(wisdomTooth)) mover->AnimationChange(animation);
}

void WisdomToothNode::LookAt(GameObject* target) {
    if (WisdomToothMover* mover = Mover(wisdomTooth)) mover->LookAt(target);
}

Routine WisdomToothNode::TypeLine(Ref<Text> panel, std::string_view line, bool* skip) {
    panel->text.clear();
    panel->text.reserve(line.size());
    for (char letter : line) {
        panel->text += letter;
        PlayTalkingSound();
        // The flag is read before the wait and acted on after it. If it is raised while "b" of
        // "abcd" waits, "c" is still typed and the line stops at "abc".
        const bool cut = skip && *skip;
        if (cut) *skip = false;
        co_await WaitSeconds{kLetterTime};
        if (cut) break;
    }
    // A cut line is held too. An uncut line of 20 letters takes 20 x 0.1 + 1 = 3 s.
    co_await WaitSeconds{kLineHold};
}

Routine WisdomToothNode::BeginTalking() {
    ChangeAnimation("Talk");
    co_await WaitSeconds{kTalkSettle};
    // Nothing waits after this request, so typing begins while the mover is still in its own 0.1 s
    // animator reset.
    ChangeAnimation("Talk");
}

}  // namespace nb
