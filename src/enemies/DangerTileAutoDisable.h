#pragma once
// The warning marker under a ground tile: whoever is about to land there switches it on, and
// it switches itself off again after a moment.
#include "platform/Reflect.h"

namespace nb {

class DangerTileAutoDisable : public Component {
    NB_COMPONENT(DangerTileAutoDisable)
public:
    /// Each switch-on starts a fresh countdown; switching on a marker that is already on
    /// changes nothing, since it does not become active a second time.
    void OnEnable() override;
    /// Waits 1.5 seconds, then switches the marker's object off.
    Routine Disable();
};

}  // namespace nb
