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
    // The poses are local to the rig's parent, the hero. A rig that a death has already taken
    // away from the hero shakes about where it stands (its local pose is then a world pose,
    // and the rest pose would put the camera at the world's origin); one taken away mid-shake
    // stops where it is.
    const Transform* parentAtStart = transform().parent();
    const Vec3 rest = parentAtStart ? startPos : transform().localPosition();
    float elapsed = 0;
    while (elapsed < duration) {
        if (transform().parent() != parentAtStart) co_return;
        const float r1 = Random::Range(-1.0f, 1.0f);
        const float r2 = Random::Range(-1.0f, 1.0f);
        const float r3 = Random::Range(-1.0f, 1.0f);
        transform().SetLocalPosition({rest.x + r1 * amount, rest.y + r2 * amount, rest.z});
        transform().SetLocalEulerAngles({startRotation.x, startRotation.y, r3 * rotationAmount});
        elapsed += Time::deltaTime;
        co_await WaitFrame{};
    }
    if (transform().parent() != parentAtStart) co_return;
    transform().SetLocalPosition(rest);
    transform().SetLocalEulerAngles(startRotation);
    co_await WaitFrame{};
}

}  // namespace nb
