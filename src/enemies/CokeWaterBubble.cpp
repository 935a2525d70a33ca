/*
 * Carries the bubble through a cycle shared by code and animation: Spawn shows it and triggers the
 * growing clip, FinishedSpawn starts the rise, Pop ends it, and FinishedPop resets it. Pop is
 * reached by timeout, by touch or from the vent being disabled.
 */
#include "enemies/CokeWaterBubble.h"

#include "common/Random.h"
#include "enemies/CokeWaterBubbleSpawner.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "platform/Render.h"

namespace nb {

NB_REGISTER(CokeWaterBubble, Component) {
    t.Field("animator", &CokeWaterBubble::animator);
    t.Field("bubbleCollider", &CokeWaterBubble::bubbleCollider);
    t.Field("offset", &CokeWaterBubble::offset);
    t.Field("rb2d", &CokeWaterBubble::rb2d);
    t.Field("spriteRenderer", &CokeWaterBubble::spriteRenderer);
    t.Field("cokeWaterbubbleAudioSource", &CokeWaterBubble::cokeWaterbubbleAudioSource);
    t.Field("cokeWaterSpawnAudioClip", &CokeWaterBubble::cokeWaterSpawnAudioClip);
    t.Field("cokeWaterPopAudioClip", &CokeWaterBubble::cokeWaterPopAudioClip);
    t.Field("parentSpawner", &CokeWaterBubble::parentSpawner);
    t.Op("FinishedSpawn", &CokeWaterBubble::FinishedSpawn);
    t.Op("FinishedPop", &CokeWaterBubble::FinishedPop);
}

void CokeWaterBubble::Spawn(CokeWaterBubbleSpawner* spawner) {
    parentSpawner = spawner;
    animator->SetTrigger("Spawn");
    spriteRenderer->SetEnabled(true);
}

void CokeWaterBubble::Pop() {
    animator->SetTrigger("Pop");
    bubbleCollider->SetEnabled(false);
    // Cleared when the pop begins, not when its clip ends, so the vent's wait for the next bubble
    // can overlap the popping clip.
    if (parentSpawner) parentSpawner->spawnedBubble = false;
    rb2d->SetVelocity({0, 0});
    cokeWaterbubbleAudioSource->PlayOneShot(cokeWaterPopAudioClip);
    // Cancels a rise still waiting, so a touched bubble is not popped a second time by the timer.
    // Moving has nothing left to do after its own call to Pop.
    StopAllCoroutines();
}

void CokeWaterBubble::FinishedSpawn() {
    bubbleCollider->SetEnabled(true);
    StartCoroutine(Moving());
    cokeWaterbubbleAudioSource->PlayOneShot(cokeWaterSpawnAudioClip);
}

void CokeWaterBubble::FinishedPop() {
    // A vent switched off before its first bubble finishes a pop that never began.
    if (parentSpawner) parentSpawner->EmitParticles(transform().position());
    // Must follow the splash, which needs the spot where the bubble burst.
    transform().SetPosition(transform().parent()->position() + offset);
    spriteRenderer->SetEnabled(false);
}

void CokeWaterBubble::OnTriggerEnter2D(Collider2D*) { Pop(); }

Routine CokeWaterBubble::Moving() {
    // At this speed the bubble climbs about 2.1 to 3.9 units if nothing touches it or changes its
    // speed.
    rb2d->SetVelocity({0, 3});
    co_await WaitSeconds{Random::Range(0.7f, 1.3f)};
    Pop();
}

}  // namespace nb
