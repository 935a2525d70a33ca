/*
 * Uses spawnedBubble as a lock on the bubble's cycle: Update sets it and starts Spawn, and the
 * bubble's Pop clears it so that a later visible frame can begin again.
 */
#include "enemies/CokeWaterBubbleSpawner.h"

#include "common/Random.h"
#include "enemies/CokeWaterBubble.h"
#include "platform/Particles.h"
#include "platform/Register.h"
#include "platform/Render.h"

namespace nb {

NB_REGISTER(CokeWaterBubbleSpawner, Component) {
    t.Field("spriteRenderer", &CokeWaterBubbleSpawner::spriteRenderer);
    t.Field("cokeWaterBubble", &CokeWaterBubbleSpawner::cokeWaterBubble);
    t.Field("cokeWaterEmitter", &CokeWaterBubbleSpawner::cokeWaterEmitter);
    t.Field("delayTime", &CokeWaterBubbleSpawner::delayTime);
    t.Field("spawnedBubble", &CokeWaterBubbleSpawner::spawnedBubble);
}

void CokeWaterBubbleSpawner::Update() {
    if (!spriteRenderer->isVisible() || spawnedBubble) return;
    // Set before the waits in Spawn, or each following frame would start another coroutine.
    spawnedBubble = true;
    StartCoroutine(Spawn());
}

void CokeWaterBubbleSpawner::OnDisable() {
    spawnedBubble = false;
    // Both halves of the pop run back to back, so returning to rest does not depend on the clip
    // finishing.
    cokeWaterBubble->Pop();
    cokeWaterBubble->FinishedPop();
}

void CokeWaterBubbleSpawner::EmitParticles(Vec3 position) {
    cokeWaterEmitter->transform().SetPosition(position);
    cokeWaterEmitter->Emit(2);
}

Routine CokeWaterBubbleSpawner::Spawn() {
    co_await WaitSeconds{delayTime};
    // Stays 0 across later activations too, leaving only the random wait.
    delayTime = 0;
    co_await WaitSeconds{Random::Range(0.0f, 1.0f)};
    cokeWaterBubble->Spawn(this);
}

}  // namespace nb
