#pragma once
// Keeps the camera on the 1/16-unit pixel grid nearest to its parent, so sprites never
// shimmer between pixels.
#include "platform/Reflect.h"

namespace nb {

class CameraFollow : public Component {
    NB_COMPONENT(CameraFollow)
public:
    /// The object the camera is snapped against; the camera is its child.
    Ref<GameObject> parent;

    void LateUpdate() override;
};

}  // namespace nb
