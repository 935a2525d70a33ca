/*
 * Answers a hit by marking the SweetShifterMover on the same object as killed and playing the
 * shared EnemyDeath with this component's particles, sound and congratulations.
 */
#include "enemies/SweetShifterHurt.h"

#include "enemies/CongratulationsEnemyHit.h"
#include "enemies/EnemyDeath.h"
#include "enemies/SweetShifterMover.h"
#include "platform/Audio.h"
#include "platform/Particles.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(SweetShifterHurt, Component) {
    using H = SweetShifterHurt;
    t.Field("sweetShifterParticleSystem", &H::sweetShifterParticleSystem);
    t.Field("particleCount", &H::particleCount);
    t.Field("deathSound", &H::deathSound);
    t.Field("deathSoundVolume", &H::deathSoundVolume);
    t.Field("enemyAudioSource", &H::enemyAudioSource);
    t.Field("congratulationsEnemyHit", &H::congratulationsEnemyHit);
    t.Op("HurtEnemy", &H::HurtEnemy);
}

void SweetShifterHurt::HurtEnemy() {
    // The mover's OnEnable reads this flag, so a beaten sweet shifter that is switched on again
    // switches itself off at once.
    GetComponent<SweetShifterMover>()->beenKilled = true;
    EnemyDeath{sweetShifterParticleSystem, particleCount,          enemyAudioSource, deathSound,
               deathSoundVolume,           congratulationsEnemyHit}
        .Play(*gameObject());
}

}  // namespace nb
