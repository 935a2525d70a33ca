#pragma once
// The dripping cola pipe: releases the cola bullets of its pool one at a time, each after a
// pause and a puff at the nozzle. The pool is fixed: a bullet that burst comes back to it.
#include "common/Vec.h"
#include "platform/Reflect.h"

namespace nb {

class ParticleSystem;

class CokePipeSpawner : public Component {
    NB_COMPONENT(CokePipeSpawner)
public:
    // Tuning (set in prefabs)
    /// Units from the spawner's position to the puff.
    Vec3 particleOffset;
    /// Seconds before the release loop starts.
    float startDelay = 0;
    /// Seconds before each release.
    float waitDelay = 0;

    // Parts (set in prefabs)
    /// Group the released bullets belong to.
    Ref<GameObject> active;
    /// The pool: switched-off bullets waiting to be released.
    Ref<GameObject> inactive;
    /// The puff just before each release.
    Ref<ParticleSystem> cokeParticles;

    /// Every activation starts over with startDelay; released bullets keep their state.
    void OnEnable() override;

    /// Waits startDelay, then runs the release loop.
    Routine StartDelay();
    /// Forever: waits for a bullet in the pool, then releases it at the nozzle.
    Routine SpawnBullet();
};

}  // namespace nb
