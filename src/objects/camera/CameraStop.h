#pragma once
// A trigger area that holds the camera rig still while the hero is inside.
#include "objects/camera/CameraArea.h"

namespace nb {

class CameraStop : public CameraArea {
    NB_COMPONENT(CameraStop)
public:
    /// Where the rig is held (world), as it was on entry.
    Vec3 positon;
    /// The area is holding the rig.
    bool cameraStop = false;

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
    void Update() override;
};

}  // namespace nb
