/*
 * Runs a squeeze cycle divided between a collision, two animation events and a coroutine. An
 * attacking hero's contact sets isSqeezed and the animator's bools, FinishedSqeezing throws a tube
 * and starts WaitForUnsqeeze, and that springs the dispenser back if another tube is left.
 * ReadyToSqeeze then clears isSqeezed, which has blocked new squeezes since the contact.
 */
#include "level/HealthUp.h"

#include "common/Random.h"
#include "level/HealthUpToothPaste.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "player/PlayerState.h"

namespace nb {
namespace {

constexpr float kBeforeSound = 0.2f;

}  // namespace

NB_REGISTER(HealthUp, Component) {
    t.Requires<Animator>();
    t.Children(1);
    t.Field("animator", &HealthUp::animator);
    t.Field("isSqeezed", &HealthUp::isSqeezed);
    t.Field("waitSeconds", &HealthUp::waitSeconds);
    t.Field("force_one", &HealthUp::force_one);
    t.Field("force_two", &HealthUp::force_two);
    t.Field("dispensorSound", &HealthUp::dispensorSound);
    t.Field("dispensorSoundVolume", &HealthUp::dispensorSoundVolume);
    t.Field("generalAudioSource", &HealthUp::generalAudioSource);
    t.Op("FinishedSqeezing", &HealthUp::FinishedSqeezing);
    t.Op("ReadyToSqeeze", &HealthUp::ReadyToSqeeze);
}

void HealthUp::Start() { animator = GetComponent<Animator>(); }

void HealthUp::OnCollisionEnter2D(const Collision2D& collision) {
    const PlayerState* state = collision.gameObject->GetComponent<PlayerState>();
    if (!state || state->playerAction != PlayerAction::Attack || isSqeezed) return;
    animator->SetBool("sqeezeDown", true);
    animator->SetBool("sqeezeUp", false);
    isSqeezed = true;
}

void HealthUp::FinishedSqeezing() {
    // Each axis is drawn by itself, so corners (1, 4) and (3, 6) can give (2.5, 4.2), a point off
    // the line between them.
    const Vec2 impulse{Random::Range(force_one.x, force_two.x),
                       Random::Range(force_one.y, force_two.y)};
    HealthUpToothPaste* tube = NextTube();
    if (!tube) return;
    // Dispense unparents the tube at once, so NextTube no longer finds it when the coroutine looks
    // for another. With two tubes the first squeeze springs back and the second stays down.
    tube->Dispense(impulse);
    StartCoroutine(WaitForUnsqeeze());
}

Routine HealthUp::WaitForUnsqeeze() {
    co_await WaitSeconds{kBeforeSound};
    generalAudioSource->PlayOneShot(dispensorSound, dispensorSoundVolume);
    co_await WaitSeconds{waitSeconds};
    // Empty, it stays down and cannot be squeezed again.
    if (!NextTube()) co_return;
    animator->SetBool("sqeezeDown", false);
    animator->SetBool("sqeezeUp", true);
}

// The hero's dust settles on whatever ground it rises from, this included: only the tubes
// among the children count.
HealthUpToothPaste* HealthUp::NextTube() const {
    // Tubes wait inactive, so the search does not ask whether a child is switched on.
    for (const Transform* child : transform().children())
        if (auto* tube = child->gameObject()->GetComponent<HealthUpToothPaste>()) return tube;
    return nullptr;
}

void HealthUp::ReadyToSqeeze() {
    isSqeezed = false;
    animator->SetBool("sqeezeDown", false);
    animator->SetBool("sqeezeUp", false);
}

}  // namespace nb
