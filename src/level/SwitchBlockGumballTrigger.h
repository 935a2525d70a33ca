#pragma once
// The switch block's gumball sensor: a gumball entering it strikes the switch.
#include "platform/Reflect.h"

namespace nb {

class Collider2D;
class SwitchBlock;

class SwitchBlockGumballTrigger : public Component {
    NB_COMPONENT(SwitchBlockGumballTrigger)
public:
    Ref<SwitchBlock> switchBlock;
    Ref<Collider2D> gumballCollider;

    /// Switches the sensor on or off.
    void triggerOn(bool value);
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace nb
