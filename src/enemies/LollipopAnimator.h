#pragma once
// Sits on the object that plays the lollipop's animation and passes the attack clip's events
// on to the Lollipop.
#include "platform/Reflect.h"

namespace nb {

class Lollipop;

class LollipopAnimator : public Component {
    NB_COMPONENT(LollipopAnimator)
public:
    Ref<Lollipop> lollipop;

    void Charging();
    void Pop();
    void FinishedAttack();
};

}  // namespace nb
