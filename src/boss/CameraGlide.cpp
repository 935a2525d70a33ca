#include "boss/CameraGlide.h"

#include <cmath>

#include "common/Time.h"
#include "platform/Transform.h"

namespace nb {
namespace {

constexpr float kSpeed = 8;
constexpr float kCloseEnough = 0.1f;

}  // namespace

Routine GlideRig(Transform& rig, const Transform* target, Vec3 point) {
    while (true) {
        const Vec3 to = (target ? target->position() : point) - rig.position();
        const float distance = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
        if (distance <= kCloseEnough) co_return;
        // Never past the point: a long frame would otherwise swing the rig to and fro.
        const float step = std::fmin(kSpeed * Time::deltaTime, distance);
        rig.SetPosition(rig.position() + to * (step / distance));
        co_await WaitEndOfFrame{};
    }
}

}  // namespace nb
