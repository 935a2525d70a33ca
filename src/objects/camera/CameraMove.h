#pragma once
// Marks the camera rig (the hero's first child) and puts it back under the hero after a
// death or the boss arena took it away.
#include "platform/Reflect.h"

namespace nb {

class CameraMove : public Component {
    NB_COMPONENT(CameraMove)
public:
    /// The rig's parent when it started: the hero.
    Ref<GameObject> startingParent;

    /// Back under startingParent as its first child, at its local origin.
    void ResetParent();

    void Start() override;
};

}  // namespace nb
