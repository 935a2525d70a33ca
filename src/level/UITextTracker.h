#pragma once
// Keeps a screen text letter on top of a physics body in the world: the body tumbles, the
// letter follows it on screen. After a handful of bumps the body freezes where it is, until
// DropLetter lets it fall again.
#include "platform/Reflect.h"

namespace nb {

class Camera;
class Rigidbody2D;
class Text;

class UITextTracker : public Component {
    NB_COMPONENT(UITextTracker)
public:
    // Parts (set in prefabs)
    /// The letter; it sits directly on its canvas.
    Ref<Text> letter;

    // Run time
    /// Solid contacts since the body was last released.
    int count = 0;

    /// After a random moment of up to 0.2 s, the body falls again.
    void DropLetter();

    /// Shows the letter.
    void Start() override;
    /// Places the letter over the body; freezes the body after its sixth contact.
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    Routine Drop();

    Ref<Rigidbody2D> body_;
    Ref<Camera> camera_;
};

}  // namespace nb
