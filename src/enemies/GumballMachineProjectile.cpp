/*
 * Carries a pooled object through one flight and back. Fire clears the state of the last flight
 * and sets the force, which FixedUpdate turns into velocity at each physics step. A platform, the
 * hero or the attack only sets isDead; the next Update shows the burst and calls ReturnToPool.
 * VisibleCount is the other way back, without a burst. Fire must come before either, as it sets
 * the group to return to.
 */
#include "enemies/GumballMachineProjectile.h"

#include "common/Random.h"
#include "common/Time.h"
#include "platform/Audio.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/World.h"

namespace nb {
namespace {

constexpr float kProbeLength = 0.1f;
constexpr int kBurstParticles = 5;
constexpr float kOffScreenTime = 1;
constexpr int kFlickerColumns = 4;
constexpr float kFlickerTime = 0.05f;

}  // namespace

NB_REGISTER(GumballMachineProjectile, Component) {
    using P = GumballMachineProjectile;
    t.Field("speed", &P::speed);
    t.Field("rb2d", &P::rb2d);
    t.Field("force", &P::force);
    t.Field("isDead", &P::isDead);
    t.Field("playingIsDead", &P::playingIsDead);
    t.Field("resetParent", &P::resetParent);
    t.Field("isCountingVisible", &P::isCountingVisible);
    t.Field("useHitPoint", &P::useHitPoint);
    t.Field("hitPoint", &P::hitPoint);
    t.Field("spriteRenderer", &P::spriteRenderer);
    t.Field("sprites", &P::sprites);
    t.Field("platformLayer", &P::platformLayer);
    t.Field("gumBallprojectileEmitter", &P::gumBallprojectileEmitter);
    t.Field("gumballParticleHitSound", &P::gumballParticleHitSound);
    t.Field("gumBallParticleHitVolume", &P::gumBallParticleHitVolume);
    t.Field("gumballParticleAudioSource", &P::gumballParticleAudioSource);
    t.Op("HurtEnemy", &P::HurtEnemy);
}

// Called from Fire as well as Start, because the machine launches a gumball right after switching
// it on, which can be before Start has run.
void GumballMachineProjectile::TakeParts() {
    if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
    if (!rb2d) rb2d = GetComponent<Rigidbody2D>();
}

void GumballMachineProjectile::Start() { TakeParts(); }

// Without this a gumball switched off with its level section while off screen would come back
// with its timer marked running and none running, fly on for ever and be lost to its pool.
void GumballMachineProjectile::OnDisable() { isCountingVisible = false; }

void GumballMachineProjectile::Fire(Vec2 direction, GameObject* parent) {
    TakeParts();
    // A gumball comes back with flags from its last flight; playingIsDead left true would keep it
    // from ever bursting again.
    isDead = playingIsDead = isCountingVisible = useHitPoint = false;
    force = direction * speed;
    resetParent = parent;
    transform().SetPosition(parent->transform().position());
    StartCoroutine(SwapSprite());
}

void GumballMachineProjectile::HurtEnemy() { isDead = true; }

void GumballMachineProjectile::FixedUpdate() {
    const Vec2 heading = rb2d->velocity().Normalized();
    if (gameObject()->world().physics().Raycast(rb2d->position(), heading, kProbeLength,
                                                platformLayer)) {
        useHitPoint = isDead = true;
        // Steps back against the heading, so the burst shows on the near side: flying right at x =
        // 5, it goes to 4.9.
        hitPoint = transform().position() - Vec3(heading * kProbeLength);
    }
    // Set anew at each step, which undoes any slowing by contacts. With a direction of length 1,
    // speed 195 and a step of 0.02 seconds, the gumball flies at 3.9 units/s.
    rb2d->SetVelocity(force * Time::fixedDeltaTime);
}

void GumballMachineProjectile::Update() {
    if (isDead && !playingIsDead) {
        playingIsDead = true;
        // Off screen the burst is skipped, but the gumball still goes back to its pool.
        if (spriteRenderer->isVisible()) {
            gumballParticleAudioSource->PlayOneShot(gumballParticleHitSound,
                                                    gumBallParticleHitVolume);
            Transform& burst = gumBallprojectileEmitter->transform();
            burst.SetPosition(useHitPoint ? hitPoint : transform().position());
            gumBallprojectileEmitter->Emit(kBurstParticles);
        }
        ReturnToPool();
    }
    // activeSelf is false if the gumball was returned just above; without that test a timer would
    // be started on a pooled object.
    if (!spriteRenderer->isVisible() && !isCountingVisible && gameObject()->activeSelf()) {
        isCountingVisible = true;
        StartCoroutine(VisibleCount());
    }
}

void GumballMachineProjectile::OnTriggerEnter2D(Collider2D* other) {
    if (other->gameObject()->CompareTag("Player")) isDead = true;
}

void GumballMachineProjectile::ReturnToPool() {
    rb2d->SetVelocity({});
    transform().SetParent(&resetParent->transform());
    StopAllCoroutines();
    gameObject()->SetActive(false);
}

Routine GumballMachineProjectile::VisibleCount() {
    float counter = 0;
    while (!spriteRenderer->isVisible()) {
        counter += Time::deltaTime;
        if (counter > kOffScreenTime) {
            ReturnToPool();
            // ReturnToPool has stopped the coroutines, this one included, so nothing may follow it
            // here.
            co_return;
        }
        co_await WaitFrame{};
    }
    // Back in view in time: the next exit starts a new count from zero.
    isCountingVisible = false;
}

Routine GumballMachineProjectile::SwapSprite() {
    const int last = static_cast<int>(sprites.size()) - 1;
    int r = Random::Range(0, kFlickerColumns);
    int k = 0;
    while (true) {
        spriteRenderer->sprite = sprites[r + k];
        k += kFlickerColumns;
        r = Random::Range(0, kFlickerColumns);
        // k picks the row and r the column. With 8 sprites k runs 0, 4, then 8, which is past the
        // last index 7 and wraps to 0. With 10, k = 8 stays only if r is 0 or 1. The first row
        // must be full, because it is used without a check.
        if (r + k > last) k = 0;
        co_await WaitSeconds{kFlickerTime};
    }
}

}  // namespace nb
