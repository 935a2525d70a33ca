#pragma once
// What the camera areas share: on entry they take the camera rig over from its parent and
// on exit they give it back. An area has no count of colliders inside: its layer must let
// exactly one collider of the hero in.
#include "common/Vec.h"
#include "platform/Reflect.h"

namespace nb {

class CameraArea : public Component {
    NB_COMPONENT(CameraArea)
public:
    // Parts (set in prefabs)
    /// The camera rig the area takes over.
    Ref<GameObject> cameraParent;

    // Run time
    /// The rig's parent at the moment of entry, restored on exit.
    Ref<GameObject> ogParent;

protected:
    CameraArea() = default;
    /// Remembers the rig's parent and makes this area the rig's parent.
    void TakeRig();
    /// Gives the rig back to ogParent as its first child, at `held` with x and y cleared.
    void ReturnRig(Vec3& held);
    Transform& rig() const { return cameraParent->transform(); }
};

}  // namespace nb
