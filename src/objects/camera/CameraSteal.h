#pragma once
// A trigger area that, while the hero is inside, holds the camera rig at the horizontal
// position it had on entry and lets it follow the hero vertically.
#include "objects/camera/CameraArea.h"

namespace nb {

class CameraSteal : public CameraArea {
    NB_COMPONENT(CameraSteal)
public:
    /// The object whose collider entered; none while nobody is inside.
    Ref<GameObject> target;
    /// Where the rig is held (world); z stays 0.
    Vec3 positon;

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
    void Update() override;

protected:
    /// CameraStealY holds the vertical position instead.
    bool holdsX_ = true;
};

}  // namespace nb
