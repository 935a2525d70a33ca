#include "objects/camera/CameraShake.h"

#include "common/Random.h"
#include "common/Time.h"

namespace nb {

NB_REGISTER(CameraShake, Component) {
    t.Field("startPos", &CameraShake::startPos);
    t.Field("startRotation", &CameraShake::startRotation);
}

void CameraShake::Start() {
    startPos = {0, 0, -10};
    startRotation = transform().localEulerAngles();
}

void CameraShake::DoCameraShake(float duration, float amount, float rotationAmount) {
    StartCoroutine(Shake(duration, amount, rotationAmount));
}

Routine CameraShake::Shake(float duration, float amount, float rotationAmount) {
    // The poses are local to the parent the shake began under. When a death takes the rig
    // away from the hero mid-shake, local becomes world and the camera would jump to the
    // world's origin, so the shake ends where the rig stands instead.
    const Transform* parentAtStart = transform().parent();
    float elapsed = 0;
    while (elapsed < duration) {
        if (transform().parent() != parentAtStart) co_return;
        const float r1 = Random::Range(-1.0f, 1.0f);
        const float r2 = Random::Range(-1.0f, 1.0f);
        const float r3 = Random::Range(-1.0f, 1.0f);
        transform().SetLocalPosition({r1 * amount, r2 * amount, startPos.z});
        transform().SetLocalEulerAngles({startRotation.x, startRotation.y, r3 * rotationAmount});
        elapsed += Time::deltaTime;
        co_await WaitFrame{};
    }
    if (transform().parent() != parentAtStart) co_return;
    transform().SetLocalPosition(startPos);
    transform().SetLocalEulerAngles(startRotation);
    co_await WaitFrame{};
}

}  // namespace nb
