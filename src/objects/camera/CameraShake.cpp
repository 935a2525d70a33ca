/*
 * Shake sets a new local pose each frame, offset from Rest and not from the previous pose, so the
 * jitter does not drift. Overlapping shakes share rest_, shakenPose_ and shaken_, which lets Rest
 * tell a shake's pose from one set by other code. Start has to run first, as it supplies the rest
 * pose and the home parent.
 */
#include "objects/camera/CameraShake.h"

#include "common/Random.h"
#include "common/Time.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(CameraShake, Component) {
    t.Field("startPos", &CameraShake::startPos);
    t.Field("startRotation", &CameraShake::startRotation);
}

void CameraShake::Start() {
    startPos = {0, 0, -10};
    startRotation = transform().localEulerAngles();
    homeParent_ = transform().parent();
}

void CameraShake::DoCameraShake(float duration, float amount, float rotationAmount) {
    StartCoroutine(Shake(duration, amount, rotationAmount));
}

Vec3 CameraShake::Rest() {
    const Transform* parent = transform().parent();
    if (parent && parent == homeParent_) return startPos;
    const Vec3 at = transform().localPosition();
    // Without the comparison the last jitter would be taken for the new resting place, and the
    // object would wander further off with each frame.
    if (!shaken_ || at != shakenPose_) rest_ = at;
    return rest_;
}

Routine CameraShake::Shake(float duration, float amount, float rotationAmount) {
    // A rig taken away from its parent mid-shake (by a death) stops where it is.
    const Transform* parentAtStart = transform().parent();
    float elapsed = 0;
    while (elapsed < duration) {
        if (transform().parent() != parentAtStart) co_return;
        const Vec3 rest = Rest();
        const float r1 = Random::Range(-1.0f, 1.0f);
        const float r2 = Random::Range(-1.0f, 1.0f);
        const float r3 = Random::Range(-1.0f, 1.0f);
        // An amount of 0.2 with r1 at -0.5 puts x 0.1 below its rest value.
        shakenPose_ = {rest.x + r1 * amount, rest.y + r2 * amount, rest.z};
        shaken_ = true;
        transform().SetLocalPosition(shakenPose_);
        transform().SetLocalEulerAngles({startRotation.x, startRotation.y, r3 * rotationAmount});
        elapsed += Time::deltaTime;
        co_await WaitFrame{};
    }
    if (transform().parent() != parentAtStart) co_return;
    shakenPose_ = Rest();
    transform().SetLocalPosition(shakenPose_);
    transform().SetLocalEulerAngles(startRotation);
    co_await WaitFrame{};
}

}  // namespace nb
