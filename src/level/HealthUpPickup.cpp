/*
 * Scales its parent, the tube, rather than its own object, a little each frame from the moment it
 * is enabled.
 */
#include "level/HealthUpPickup.h"

#include "common/Time.h"
#include "platform/Register.h"

namespace nb {
namespace {

constexpr float kGrowthPerSecond = 5;

}  // namespace

NB_REGISTER(HealthUpPickup, Component) {}

void HealthUpPickup::OnEnable() { StartCoroutine(Grow()); }

Routine HealthUpPickup::Grow() {
    Transform& tube = *transform().parent();
    Vec3 scale = tube.localScale();
    // The last step may overshoot 1 a little.
    while (tube.localScale().x < 1) {
        // Scaling by deltaTime keeps the speed independent of the frame rate: from 0.2, full size
        // takes about 0.16 s. Only x ends the loop; y grows by the same steps.
        scale.x += kGrowthPerSecond * Time::deltaTime;
        scale.y += kGrowthPerSecond * Time::deltaTime;
        tube.SetLocalScale({scale.x, scale.y, tube.localScale().z});
        co_await WaitFrame{};
    }
}

}  // namespace nb
