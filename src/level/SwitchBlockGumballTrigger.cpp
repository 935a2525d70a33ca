/*
 * Passes a gumball's touch on to the switch block, knowing the gumball by its component. The block
 * uses triggerOn to shut the sensor during its hit animation and open it again afterwards.
 */
#include "level/SwitchBlockGumballTrigger.h"

#include "enemies/GumballMachineProjectile.h"
#include "level/SwitchBlock.h"
#include "platform/Physics.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(SwitchBlockGumballTrigger, Component) {
    t.Field("switchBlock", &SwitchBlockGumballTrigger::switchBlock);
    t.Field("gumballCollider", &SwitchBlockGumballTrigger::gumballCollider);
}

void SwitchBlockGumballTrigger::triggerOn(bool value) { gumballCollider->SetEnabled(value); }

void SwitchBlockGumballTrigger::OnTriggerEnter2D(Collider2D* other) {
    if (other->gameObject()->GetComponent<GumballMachineProjectile>()) switchBlock->GumballShot();
}

}  // namespace nb
