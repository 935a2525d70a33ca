#pragma once
// Shakes its object (the camera rig) for a while on a hit or a heavy landing.
#include "common/Vec.h"
#include "platform/Reflect.h"

namespace nb {

class CameraShake : public Component {
    NB_COMPONENT(CameraShake)
public:
    /// Rest local position, (0, 0, -10) once started.
    Vec3 startPos;
    /// Rest local rotation (Euler degrees), read when started.
    Vec3 startRotation;

    /// Starts Shake with the same values on this component.
    void DoCameraShake(float duration, float amount, float rotationAmount);
    /// A new random pose every frame for `duration` seconds, then the rest pose. Shakes may
    /// overlap; the first to end puts the object at rest while the other goes on.
    Routine Shake(float duration, float amount, float rotationAmount);

    void Start() override;
};

}  // namespace nb
