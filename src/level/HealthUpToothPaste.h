#pragma once
// A tube of toothpaste: waits as an inactive child of its dispenser until it is thrown out,
// then lies in the level until the hero takes it. Its first child is its pickup trigger.
#include "common/Vec.h"
#include "platform/Reflect.h"

namespace nb {

class ParticleSystem;
class Rigidbody2D;

class HealthUpToothPaste : public Component {
    NB_COMPONENT(HealthUpToothPaste)
public:
    // Parts (set in prefabs)
    /// Bursts where the tube is taken; lives outside the tube.
    Ref<ParticleSystem> healthUpEmitter;

    // Run time
    /// Taken from its own object when it starts.
    Ref<Rigidbody2D> rb2d;

    /// Leaves the dispenser for the top level where it is, switches on with its pickup
    /// trigger, and gets `impulse` one frame later.
    void Dispense(Vec2 impulse);
    /// The burst, and the tube goes off.
    void PickedUp();

    void Start() override;

private:
    Routine Wait(Vec2 impulse);
};

}  // namespace nb
