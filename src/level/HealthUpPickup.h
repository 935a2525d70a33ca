#pragma once
// The pickup trigger of a tube of toothpaste (tagged "ToothPaste"). When it comes on, the
// tube grows from its small pooled size to full size.
#include "platform/Reflect.h"

namespace nb {

class HealthUpPickup : public Component {
    NB_COMPONENT(HealthUpPickup)
public:
    void OnEnable() override;

private:
    Routine Grow();
};

}  // namespace nb
