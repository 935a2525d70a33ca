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

private:
    /// Where the shake is about: the rest pose under the rig's own parent; held by a camera
    /// area, the place the area put it this frame; left in the world, where it stood.
    Vec3 Rest();

    const Transform* homeParent_ = nullptr;  // compared, never followed
    Vec3 rest_;
    // The pose the shake set last; any other pose was set by someone else since.
    Vec3 shakenPose_;
    bool shaken_ = false;
};

}  // namespace nb
