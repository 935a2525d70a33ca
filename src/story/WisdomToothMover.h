#pragma once
// The guide's walk from node to node, its facing and its animation.
#include "platform/Reflect.h"

namespace nb {

class Animator;
class Rigidbody2D;
class SpriteRenderer;
class WisdomToothNode;

class WisdomToothMover : public Component {
    NB_COMPONENT(WisdomToothMover)
public:
    // Tuning (set in prefabs)
    /// Units per second.
    float speed = 2;

    // Parts (set in prefabs)
    /// The node the guide heads for or stands at.
    Ref<WisdomToothNode> wisdomToothNode;

    // Run time
    Ref<Rigidbody2D> rb2d;
    Ref<Animator> wisomToothAnimator;
    /// Mirrored to face left.
    Ref<SpriteRenderer> wisdomToothSpriteRenderer;

    void Start() override;
    void FixedUpdate() override;

    /// Switches `node` on and sends the guide there.
    void ChangeNode(WisdomToothNode* node);
    /// Puts the state machine back to its default state and fires `animation` 0.1 s later;
    /// a newer call cancels one still waiting.
    void AnimationChange(const char* animation);
    /// Faces the guide toward `target`.
    void LookAt(GameObject* target);

private:
    Routine Animate(const char* animation);
};

}  // namespace nb
