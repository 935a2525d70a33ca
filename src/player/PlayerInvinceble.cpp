/*
 * Runs a timed spell with the hit box off and the sprite blinking. StartPlayerInvinceble launches
 * Guard and Blink, and both finish in ResetInvineble, which tells the first ending from the second
 * by count.
 */
#include "player/PlayerInvinceble.h"

#include "common/Time.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "platform/Render.h"

namespace nb {

NB_REGISTER(PlayerInvinceble, Component) {
    using I = PlayerInvinceble;
    t.Field("spriteRendered", &I::spriteRendered);
    t.Field("collider2d", &I::collider2d);
    t.Field("invincebleTime", &I::invincebleTime);
    t.Field("flashTime", &I::flashTime);
    t.Field("isInvinceble", &I::isInvinceble);
    t.Field("count", &I::count);
    t.Op("StartPlayerInvinceble", &I::StartPlayerInvinceble);
    t.Op("StopInvinceable", &I::StopInvinceable);
    t.Op("DisableCollider", &I::DisableCollider);
    t.Op("ResetInvineble", &I::ResetInvineble);
}

void PlayerInvinceble::StartPlayerInvinceble() {
    isInvinceble = true;
    count = 0;
    collider2d->SetEnabled(false);
    spriteRendered->SetEnabled(false);
    // Sequences left from an earlier spell would also raise count and end the new spell early.
    StopAllCoroutines();
    StartCoroutine(Guard());
    StartCoroutine(Blink());
}

// Callers that need this to be final also stop the coroutines, as the death routines do; a running
// Blink would go on toggling the sprite.
void PlayerInvinceble::StopInvinceable() {
    spriteRendered->SetEnabled(true);
    collider2d->SetEnabled(true);
    isInvinceble = false;
}

void PlayerInvinceble::DisableCollider() { collider2d->SetEnabled(false); }

void PlayerInvinceble::ResetInvineble() {
    ++count;
    if (count > 1) {
        spriteRendered->SetEnabled(true);
        collider2d->SetEnabled(true);
    }
    isInvinceble = false;
}

Routine PlayerInvinceble::Guard() {
    collider2d->SetEnabled(false);
    co_await WaitSeconds{invincebleTime};
    ResetInvineble();
}

// Each blink counts the frame it starts in as well as its own length, so the blinking ends a
// little before the guard at low frame rates.
Routine PlayerInvinceble::Blink() {
    float t = 0;
    // With invincebleTime 1, flashTime 0.1 and 0.02 s frames, t grows by 0.12 a turn, so there are
    // nine waits of 0.1 s.
    while (t < invincebleTime) {
        t += Time::deltaTime + flashTime;
        spriteRendered->SetEnabled(!spriteRendered->enabled());
        co_await WaitSeconds{flashTime};
    }
    ResetInvineble();
}

}  // namespace nb
