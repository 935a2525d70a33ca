/*
 * Steers the guide toward its current node in each physics step and, once that node reports
 * arrival, holds it still and runs the node's DoNode instead. Nodes act back on it through
 * ChangeNode, AnimationChange and LookAt, so the walk goes on when a node hands over its
 * successor. Arrival is read from the node's isAtNode flag, not from the distance.
 */
#include "story/WisdomToothMover.h"

#include <cmath>

#include "platform/Animator.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "story/WisdomToothNode.h"

namespace nb {
namespace {

constexpr float kAnimationReset = 0.1f;

}  // namespace

NB_REGISTER(WisdomToothMover, Component) {
    t.Field("rb2d", &WisdomToothMover::rb2d);
    t.Field("wisomToothAnimator", &WisdomToothMover::wisomToothAnimator);
    t.Field("wisdomToothSpriteRenderer", &WisdomToothMover::wisdomToothSpriteRenderer);
    t.Field("wisdomToothNode", &WisdomToothMover::wisdomToothNode);
    t.Field("speed", &WisdomToothMover::speed);
}

void WisdomToothMover::Start() {
    rb2d = GetComponent<Rigidbody2D>();
    wisomToothAnimator = GetComponent<Animator>();
    wisdomToothSpriteRenderer = GetComponent<SpriteRenderer>();
}

void WisdomToothMover::FixedUpdate() {
    if (!wisdomToothNode || !rb2d) return;
    if (wisdomToothNode->isAtNode) {
        rb2d->SetVelocity({0, 0});
        wisdomToothNode->DoNode();
        // DoNode may have swapped wisdomToothNode through ChangeNode; the new node is steered for
        // from the next step.
        return;
    }
    const Vec3 to = wisdomToothNode->transform().position() - transform().position();
    const float length = std::sqrt(to.x * to.x + to.y * to.y);
    // Scaled to length 1 so the pace does not depend on distance: an offset of (3, 4) has length
    // 5, gives (0.6, 0.8) and, at speed 2, a velocity of (1.2, 1.6). A zero offset gives no
    // movement instead of a division by zero.
    const Vec2 d = length > 0 ? Vec2{to.x / length, to.y / length} : Vec2{0, 0};
    if (wisomToothAnimator) wisomToothAnimator->SetTrigger("Run");
    if (wisdomToothSpriteRenderer) wisdomToothSpriteRenderer->flipX = d.x < 0;
    rb2d->SetVelocity({d.x * speed, d.y * speed});
}

void WisdomToothMover::ChangeNode(WisdomToothNode* node) {
    // The node has to be on for its trigger to notice the guide. A null node leaves no target, and
    // FixedUpdate then does nothing.
    if (node) node->gameObject()->SetActive(true);
    wisdomToothNode = node;
}

void WisdomToothMover::AnimationChange(const char* animation) {
    // An Animate stopped in its wait leaves the animator disabled; the one started next switches
    // it on again.
    StopAllCoroutines();
    StartCoroutine(Animate(animation));
}

void WisdomToothMover::LookAt(GameObject* target) {
    if (!target || !wisdomToothSpriteRenderer) return;
    wisdomToothSpriteRenderer->flipX =
        target->transform().position().x - transform().position().x < 0;
}

// The pointer is used again after the wait, so `animation` must live that long, as a literal does.
Routine WisdomToothMover::Animate(const char* animation) {
    if (!wisomToothAnimator) co_return;
    // FixedUpdate sets "Run" on every walking step, so leftovers are cleared before they can
    // compete with the trigger asked for.
    for (const char* trigger : {"Run", "Idle", "Talk"}) wisomToothAnimator->ResetTrigger(trigger);
    wisomToothAnimator->SetEnabled(false);
    co_await WaitSeconds{kAnimationReset};
    wisomToothAnimator->SetEnabled(true);
    wisomToothAnimator->SetTrigger(animation);
}

}  // namespace nb
