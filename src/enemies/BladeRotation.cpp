/*
 * Advances the blade's local z angle on frames where its renderer is visible.
 */
#include "enemies/BladeRotation.h"

#include "common/Time.h"
#include "platform/Register.h"
#include "platform/Render.h"

namespace nb {

namespace {
constexpr float kDegreesPerSecond = 512;
}

NB_REGISTER(BladeRotation, Component) { t.Field("spriteRenderer", &BladeRotation::spriteRenderer); }

void BladeRotation::Update() {
    if (!spriteRenderer->isVisible()) return;
    Vec3 angles = transform().localEulerAngles();
    // Scaled by the frame's duration: a frame of 1/60 second turns the blade about 8.5 degrees.
    angles.z += kDegreesPerSecond * Time::deltaTime;
    transform().SetLocalEulerAngles(angles);
}

}  // namespace nb
