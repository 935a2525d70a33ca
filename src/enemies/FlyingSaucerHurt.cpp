/*
 * Makes one hit a lasting defeat. HurtEnemy sets beenKilled before the death sequence switches the
 * object off, and OnEnable reads that flag on later activations to switch it off again.
 */
#include "enemies/FlyingSaucerHurt.h"

#include "enemies/CongratulationsEnemyHit.h"
#include "enemies/EnemyDeath.h"
#include "platform/Audio.h"
#include "platform/Particles.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(FlyingSaucerHurt, Component) {
    using H = FlyingSaucerHurt;
    t.Field("flyingSaucerParticleSystem", &H::flyingSaucerParticleSystem);
    t.Field("particleCount", &H::particleCount);
    t.Field("flyingSaucerDeathClip", &H::flyingSaucerDeathClip);
    t.Field("deathSoundVolume", &H::deathSoundVolume);
    t.Field("flyingSaucerAudioSouce", &H::flyingSaucerAudioSouce);
    t.Field("congratulationsEnemyHit", &H::congratulationsEnemyHit);
    t.Field("firstTimeActive", &H::firstTimeActive);
    t.Field("beenKilled", &H::beenKilled);
    t.Op("HurtEnemy", &H::HurtEnemy);
}

void FlyingSaucerHurt::HurtEnemy() {
    beenKilled = true;
    // Filled by position, so the order must match EnemyDeath's fields.
    EnemyDeath{flyingSaucerParticleSystem, particleCount,    flyingSaucerAudioSouce,
               flyingSaucerDeathClip,      deathSoundVolume, congratulationsEnemyHit}
        .Play(*gameObject());
}

void FlyingSaucerHurt::OnEnable() {
    // The first activation only clears this flag, whatever beenKilled holds; the test of
    // beenKilled counts from the second one on.
    if (firstTimeActive)
        firstTimeActive = false;
    else if (beenKilled)
        gameObject()->SetActive(false);
}

}  // namespace nb
