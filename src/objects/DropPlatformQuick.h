#pragma once
// The drop platform that starts shaking almost at once.
#include "objects/DropPlatform.h"

namespace nb {

class DropPlatformQuick : public DropPlatform {
    NB_COMPONENT(DropPlatformQuick)

protected:
    float ShakeDelay() const override { return 0.1f; }
};

}  // namespace nb
