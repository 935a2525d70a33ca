#pragma once
// Developer aid: the level's developer key (F12) writes a 1280 x 720 picture of the camera's
// view to "/screenShot.png" in the data folder, after the frame is drawn.
#include "platform/Reflect.h"

namespace nb {

class Camera;

class CameraScreenShot : public Component {
    NB_COMPONENT(CameraScreenShot)
public:
    /// A picture is due at the end of this frame.
    bool takePicture = false;
    /// The camera on this object.
    Ref<Camera> c;

    void Awake() override;
    void Update() override;

private:
    Routine TakePictureAfterDrawing();
};

}  // namespace nb
