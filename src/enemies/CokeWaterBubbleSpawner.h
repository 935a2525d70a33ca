#pragma once
// The bubble vent: while it is on screen it grows its one bubble, waits for it to pop, and
// grows it again after a short random wait.
#include "common/Vec.h"
#include "platform/Reflect.h"

namespace nb {

class CokeWaterBubble;
class ParticleSystem;
class SpriteRenderer;

class CokeWaterBubbleSpawner : public Component {
    NB_COMPONENT(CokeWaterBubbleSpawner)
public:
    // Tuning (set in prefabs)
    /// Extra seconds before the first bubble only; 0 once used.
    float delayTime = 0;

    // Parts (set in prefabs)
    /// The vent's sprite; bubbles grow only while it is visible on screen.
    Ref<SpriteRenderer> spriteRenderer;
    Ref<CokeWaterBubble> cokeWaterBubble;
    /// Splash of a popped bubble.
    Ref<ParticleSystem> cokeWaterEmitter;

    // Run time
    /// A bubble is growing or rising.
    bool spawnedBubble = false;

    /// Starts a bubble when on screen and none is out.
    void Update() override;
    /// Pops the bubble and puts it back at rest at once.
    void OnDisable() override;

    /// The splash of a popped bubble at `position`.
    void EmitParticles(Vec3 position);

    /// Waits delayTime (first time only) and a random moment, then grows the bubble.
    Routine Spawn();
};

}  // namespace nb
