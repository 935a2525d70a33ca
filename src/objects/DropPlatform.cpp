/*
 * Runs the drop as a chain: a landing starts Count, which sets the Shake trigger after ShakeDelay;
 * the clip's end calls ShakeFinished, which starts Wait, and that ends in Reform. `countingDown`
 * stays true from the landing until Reform or an early exit, so landings in between start nothing.
 */
#include "objects/DropPlatform.h"

#include "common/Time.h"
#include "platform/Animator.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Register.h"

namespace nb {

namespace {
constexpr float kCancelWindow = 0.3f;
constexpr float kGoneTime = 2.0f;
constexpr int kBurstParticles = 30;

bool IsPlayer(const Collision2D& c) { return c.collider->gameObject()->CompareTag("Player"); }
}  // namespace

NB_REGISTER(DropPlatform, Component) {
    using D = DropPlatform;
    t.Field("animator", &D::animator);
    t.Field("sprites", &D::sprites);
    t.Field("collider", &D::collider);
    t.Field("platformParticleEmitter", &D::platformParticleEmitter);
    t.Field("countingDown", &D::countingDown);
    t.Field("timeStart", &D::timeStart);
    t.Op("ShakeFinished", &D::ShakeFinished);
}

void DropPlatform::OnCollisionEnter2D(const Collision2D& collision) {
    if (!IsPlayer(collision) || countingDown) return;
    countingDown = true;
    StartCoroutine(Count());
    timeStart = Time::timeSinceLevelLoad;
}

void DropPlatform::OnCollisionExit2D(const Collision2D& collision) {
    // A hero that lands at 10.0 and leaves at 10.2 calls the drop off (0.2 < 0.3); leaving at 10.4
    // lets it go on.
    if (!IsPlayer(collision) || Time::timeSinceLevelLoad - timeStart >= kCancelWindow) return;
    countingDown = false;
    StopAllCoroutines();
}

void DropPlatform::OnDisable() {
    // Its sequences stop with it; without this it would stay gone, or stay armed, for good.
    if (countingDown) Reform();
}

void DropPlatform::ShakeFinished() {
    platformParticleEmitter->transform().SetPosition(transform().position());
    platformParticleEmitter->Emit(kBurstParticles);
    sprites->SetActive(false);
    // Hiding the sprites alone would leave the hero standing on an invisible platform.
    collider->SetEnabled(false);
    StartCoroutine(Wait());
    animator->ResetTrigger("Shake");
}

Routine DropPlatform::Count() {
    co_await WaitSeconds{ShakeDelay()};
    animator->SetTrigger("Shake");
}

Routine DropPlatform::Wait() {
    co_await WaitSeconds{kGoneTime};
    Reform();
}

// Also reached from OnDisable before the burst, when the parts are still on and only the flag
// changes.
void DropPlatform::Reform() {
    countingDown = false;
    sprites->SetActive(true);
    collider->SetEnabled(true);
}

}  // namespace nb
