/*
 * Copies the camera's pixel ratio to the canvas every frame, and once in Awake so that the canvas
 * is scaled before its first Update.
 */
#include "objects/camera/CameraScaleUI.h"

#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/UI.h"

namespace nb {

NB_REGISTER(CameraScaleUI, Component) {
    t.Field("scaler", &CameraScaleUI::scaler);
    t.Field("pixelPerfectCamera", &CameraScaleUI::pixelPerfectCamera);
}

void CameraScaleUI::Awake() { Update(); }

void CameraScaleUI::Update() {
    scaler->scaleFactor = static_cast<float>(pixelPerfectCamera->pixelRatio());
}

}  // namespace nb
