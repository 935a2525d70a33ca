/*
 * StartNode starts a timer that switches off this node and the guide, with no call to a next node.
 */
#include "story/EndingNode_02.h"

#include "platform/Register.h"

namespace nb {
namespace {

constexpr float kVanishDelay = 1;

}  // namespace

NB_REGISTER(EndingNode_02, WisdomToothNode) {}

void EndingNode_02::StartNode() {
    StartCoroutine(Vanish());
    ChangeAnimation("Idle");
}

void EndingNode_02::ExitNode() {
    gameObject()->SetActive(false);
    ChangeAnimation("Idle");
}

Routine EndingNode_02::Vanish() {
    co_await WaitSeconds{kVanishDelay};
    // Copied first, so the last step reads nothing from the node once it is switched off.
    GameObject* guide = wisdomTooth;
    gameObject()->SetActive(false);
    if (guide) guide->SetActive(false);
}

}  // namespace nb
