#pragma once
// Magnifies the UI canvas by the same whole-number pixel ratio as the camera.
#include "platform/Reflect.h"

namespace nb {

class CanvasScaler;
class PixelPerfectCamera;

class CameraScaleUI : public Component {
    NB_COMPONENT(CameraScaleUI)
public:
    Ref<CanvasScaler> scaler;
    Ref<PixelPerfectCamera> pixelPerfectCamera;

    void Awake() override;
    void Update() override;
};

}  // namespace nb
