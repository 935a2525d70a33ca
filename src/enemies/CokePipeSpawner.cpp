/*
 * Moves bullets from the inactive group to the active one in an endless coroutine. Membership of
 * the inactive group is the whole bookkeeping: a child there can be released, and reparenting
 * takes it out.
 */
#include "enemies/CokePipeSpawner.h"

#include "platform/Particles.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(CokePipeSpawner, Component) {
    t.Field("active", &CokePipeSpawner::active);
    t.Field("inactive", &CokePipeSpawner::inactive);
    t.Field("cokeParticles", &CokePipeSpawner::cokeParticles);
    t.Field("particleOffset", &CokePipeSpawner::particleOffset);
    t.Field("startDelay", &CokePipeSpawner::startDelay);
    t.Field("waitDelay", &CokePipeSpawner::waitDelay);
}

void CokePipeSpawner::OnEnable() { StartCoroutine(StartDelay()); }

Routine CokePipeSpawner::StartDelay() {
    co_await WaitSeconds{startDelay};
    co_await SpawnBullet();
}

Routine CokePipeSpawner::SpawnBullet() {
    for (;;) {
        if (inactive->transform().childCount() > 0) {
            co_await WaitSeconds{waitDelay};
            cokeParticles->transform().SetPosition(transform().position() + particleOffset);
            cokeParticles->Emit(10);
            // The puff leads the bullet by 0.15 seconds, so with waitDelay 2 releases are at least
            // 2.15 seconds apart.
            co_await WaitSeconds{0.15f};
            Transform* bullet = inactive->transform().GetChild(0);
            bullet->gameObject()->SetActive(true);
            bullet->SetPosition(transform().position());
            bullet->SetParent(&active->transform());
        }
        // Reached on every pass; without it an empty pool would spin forever within one frame.
        co_await WaitFrame{};
    }
}

}  // namespace nb
