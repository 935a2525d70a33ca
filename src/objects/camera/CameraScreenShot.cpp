/*
 * With developer options on, the key press raises takePicture and starts a coroutine, which waits
 * for the end of the frame before it saves the view.
 */
#include "objects/camera/CameraScreenShot.h"

#include "common/DeveloperOptions.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/World.h"

namespace nb {

NB_REGISTER(CameraScreenShot, Component) {
    t.Requires<Camera>();
    t.Field("takePicture", &CameraScreenShot::takePicture);
    t.Field("c", &CameraScreenShot::c);
}

void CameraScreenShot::Awake() { c = GetComponent<Camera>(); }

void CameraScreenShot::Update() {
    if (!DeveloperOptions::enabled ||
        !gameObject()->world().input().GetKeyDown(DeveloperOptions::levelKey))
        return;
    takePicture = true;
    StartCoroutine(TakePictureAfterDrawing());
}

Routine CameraScreenShot::TakePictureAfterDrawing() {
    co_await WaitEndOfFrame{};
    // The first coroutine to arrive takes the flag down, so another one waiting for the same frame
    // end leaves without writing the file again.
    if (!takePicture) co_return;
    takePicture = false;
    gameObject()->world().renderer().SaveViewPng(Files::DataFile("/screenShot.png"), 1280, 720);
    Log("Yep");
}

}  // namespace nb
