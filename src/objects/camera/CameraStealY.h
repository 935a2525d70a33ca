#pragma once
// A trigger area that, while the hero is inside, holds the camera rig at the vertical
// position it had on entry and lets it follow the hero horizontally.
#include "objects/camera/CameraSteal.h"

namespace nb {

class CameraStealY : public CameraSteal {
    NB_COMPONENT(CameraStealY)
public:
    CameraStealY() { holdsX_ = false; }
};

}  // namespace nb
