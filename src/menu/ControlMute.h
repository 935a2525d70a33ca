#pragma once
// Mutes its object's sound source when sound effects are off, once, as the source is created:
// the source then follows the effects switch as it stood at that moment.
#include "platform/Reflect.h"

namespace nb {

class ControlMute : public Component {
    NB_COMPONENT(ControlMute)
public:
    void Awake() override;
};

}  // namespace nb
