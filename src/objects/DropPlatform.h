#pragma once
// A platform that gives way under the hero: it shakes a moment after the landing, bursts
// into crumbs so that the hero falls through, and forms again 2 seconds later.
#include "platform/Reflect.h"

namespace nb {

class Animator;
class Collider2D;
class ParticleSystem;

class DropPlatform : public Component {
    NB_COMPONENT(DropPlatform)
public:
    // Parts (set in prefabs)
    /// Has the trigger "Shake"; the shake clip ends by calling ShakeFinished.
    Ref<Animator> animator;
    /// The visible platform; off while it is gone.
    Ref<GameObject> sprites;
    Ref<Collider2D> collider;
    Ref<ParticleSystem> platformParticleEmitter;

    // Run time
    /// The hero landed and the shake is on its way.
    bool countingDown = false;
    /// Level time of the landing.
    float timeStart = 0;

    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;
    /// A platform switched off while it drops comes back whole.
    void OnDisable() override;
    /// End of the shake: burst, vanish, and start the wait to form again.
    void ShakeFinished();
    Routine Count();
    Routine Wait();

protected:
    /// Seconds from the landing to the shake.
    virtual float ShakeDelay() const { return 0.5f; }

private:
    void Reform();
};

}  // namespace nb
