/*
 * Stages an enemy's death with parts lent by the caller and keeps no state between deaths.
 */
#include "enemies/EnemyDeath.h"

#include "enemies/CongratulationsEnemyHit.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Particles.h"

namespace nb {

void EnemyDeath::Play(GameObject& enemy) const {
    Vec3 at = enemy.transform().position();
    Transform& burst = particles->transform();
    // The emitter keeps its own z, so its depth never follows the enemy's.
    burst.SetPosition({at.x, at.y, burst.position().z});
    particles->Emit(particleCount);
    audioSource->PlayOneShot(sound, soundVolume);
    counter->PlayCongratulationsSound();
    enemy.SetActive(false);
}

}  // namespace nb
