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
    float elapsed = 0;
    while (elapsed < duration) {
        const float r1 = Random::Range(-1.0f, 1.0f);
        const float r2 = Random::Range(-1.0f, 1.0f);
        const float r3 = Random::Range(-1.0f, 1.0f);
        transform().SetLocalPosition({r1 * amount, r2 * amount, startPos.z});
        transform().SetLocalEulerAngles({startRotation.x, startRotation.y, r3 * rotationAmount});
        elapsed += Time::deltaTime;
        co_await WaitFrame{};
    }
    transform().SetLocalPosition(startPos);
    transform().SetLocalEulerAngles(startRotation);
    co_await WaitFrame{};
}

}  // namespace nb
