/*
 * Turns a hit into the lollipop's end: the flag on the Lollipop goes up first, then EnemyDeath
 * plays with this component's particles and sound.
 */
#include "enemies/LollipopDeath.h"

#include "enemies/CongratulationsEnemyHit.h"
#include "enemies/EnemyDeath.h"
#include "enemies/Lollipop.h"
#include "platform/Audio.h"
#include "platform/Particles.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(LollipopDeath, Component) {
    using D = LollipopDeath;
    t.Field("lollipopParticleSystem", &D::lollipopParticleSystem);
    t.Field("particleCount", &D::particleCount);
    t.Field("deathSound", &D::deathSound);
    t.Field("deathSoundVolume", &D::deathSoundVolume);
    t.Field("enemyAudioSource", &D::enemyAudioSource);
    t.Field("congratulationsEnemyHit", &D::congratulationsEnemyHit);
    t.Op("HurtEnemy", &D::HurtEnemy);
}

void LollipopDeath::HurtEnemy() {
    // The Lollipop is looked up on this same object and used unchecked, so the two components must
    // sit together.
    GetComponent<Lollipop>()->BeenKilled();
    EnemyDeath{lollipopParticleSystem, particleCount,          enemyAudioSource, deathSound,
               deathSoundVolume,       congratulationsEnemyHit}
        .Play(*gameObject());
}

}  // namespace nb
