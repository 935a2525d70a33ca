/*
 * Fires pooled gumballs through a loop that hands each shot to the animator. FireBullets sets the
 * bool "Fire" and clears canFire; the animation then calls Fire to launch and Rest to make the
 * machine ready again. A static level time ties the machines together, since each loop checks it
 * before shooting. Start runs the loop first, and OnEnable restarts it after the machine has been
 * switched off.
 */
#include "enemies/GumballMachine.h"

#include "common/Time.h"
#include "enemies/CongratulationsEnemyHit.h"
#include "enemies/GumballMachineProjectile.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Particles.h"
#include "platform/Register.h"
#include "platform/Render.h"

namespace nb {
namespace {

constexpr float kCooldown = 1;
constexpr int kDeathParticles = 30;

}  // namespace

NB_REGISTER(GumballMachine, Component) {
    t.Requires<SpriteRenderer, Animator>();
    t.Children(2);
    using G = GumballMachine;
    t.Field("activeBullets", &G::activeBullets);
    t.Field("inactiveBullets", &G::inactiveBullets);
    t.Field("spriteRenderer", &G::spriteRenderer);
    t.Field("gumballAnimator", &G::gumballAnimator);
    t.Field("canFire", &G::canFire);
    t.Field("gumballParticleEmitter", &G::gumballParticleEmitter);
    t.Field("gumballFireSound", &G::gumballFireSound);
    t.Field("gumBallFireVolume", &G::gumBallFireVolume);
    t.Field("gumballDeathSound", &G::gumballDeathSound);
    t.Field("gumBallDeathVolume", &G::gumBallDeathVolume);
    t.Field("gumballAudioSource", &G::gumballAudioSource);
    t.Field("congratulationsEnemyHit", &G::congratulationsEnemyHit);
    t.Field("direction", &G::direction);
    t.Field("hasBeenDisabled", &G::hasBeenDisabled);
    t.Field("firstTimeActive", &G::firstTimeActive);
    t.Field("beenKilled", &G::beenKilled);
    t.Op("Fire", &G::Fire);
    t.Op("Rest", &G::Rest);
    t.Op("HurtEnemy", &G::HurtEnemy);
}

void GumballMachine::Start() {
    // The static outlives a level while level time starts again from zero, so a late time kept
    // from the last level would hold fire for that long.
    timeLastGumballMachineFired = 0;
    spriteRenderer = GetComponent<SpriteRenderer>();
    gumballAnimator = GetComponent<Animator>();
    inactiveBullets = transform().GetChild(0)->gameObject();
    activeBullets = transform().GetChild(1)->gameObject();
    canFire = true;
    // The first loop starts here because it reads the parts taken above; the first OnEnable starts
    // none.
    StartCoroutine(FireBullets());
}

void GumballMachine::OnEnable() {
    if (firstTimeActive) {
        firstTimeActive = false;
    } else if (beenKilled) {
        // Tested before hasBeenDisabled, which a death sets too, so a beaten machine cannot
        // restart its loop.
        gameObject()->SetActive(false);
    } else if (hasBeenDisabled) {
        hasBeenDisabled = false;
        // A machine switched off in mid-shot may have missed Rest; with canFire still false the
        // loop would never shoot again.
        canFire = true;
        StartCoroutine(FireBullets());
    }
}

void GumballMachine::OnDisable() { hasBeenDisabled = true; }

bool GumballMachine::SecondPassedSince(float levelTime) {
    return Time::timeSinceLevelLoad > levelTime + kCooldown;
}

Routine GumballMachine::FireBullets() {
    while (true) {
        // With the ready group empty the machine holds fire until a gumball returns, so Fire has a
        // child 0 to launch.
        if (spriteRenderer->isVisible() && SecondPassedSince(timeLastGumballMachineFired) &&
            canFire && inactiveBullets->transform().childCount() > 0) {
            gumballAnimator->SetBool("Fire", true);
            canFire = false;
            // The shot claims the shared cooldown at once: the launch comes some frames later
            // in the animation, and another machine looking in between would shoot as well.
            timeLastGumballMachineFired = Time::timeSinceLevelLoad;
            co_await WaitSeconds{kCooldown};
            // Rest a second from this machine's own launch, and a frame more: the other
            // machines get the first look once the cooldown is over, so they take turns.
            while (!SecondPassedSince(lastLaunch_)) co_await WaitFrame{};
        }
        co_await WaitFrame{};
    }
}

void GumballMachine::Fire() {
    timeLastGumballMachineFired = lastLaunch_ = Time::timeSinceLevelLoad;
    gumballAudioSource->PlayOneShot(gumballFireSound, gumBallFireVolume);
    GameObject* gumball = inactiveBullets->transform().GetChild(0)->gameObject();
    // Switched on before the launch, because launching starts a coroutine on the gumball.
    gumball->SetActive(true);
    gumball->GetComponent<GumballMachineProjectile>()->Fire(direction, inactiveBullets);
    // Leaves the ready group, so the next shot's child 0 is another gumball.
    gumball->transform().SetParent(&activeBullets->transform());
}

void GumballMachine::Rest() {
    gumballAnimator->SetBool("Fire", false);
    canFire = true;
}

void GumballMachine::HurtEnemy() {
    beenKilled = true;
    congratulationsEnemyHit->PlayCongratulationsSound();
    gumballAudioSource->PlayOneShot(gumballDeathSound, gumBallDeathVolume);
    Transform& burst = gumballParticleEmitter->transform();
    const Vec3 at = transform().position();
    burst.SetPosition({at.x, at.y, burst.position().z});
    gumballParticleEmitter->Emit(kDeathParticles);
    // Gumballs in flight fly on without the machine.
    activeBullets->transform().SetParent(nullptr);
    // Comes after the gumballs are detached, since any still below the machine would be switched
    // off with it.
    gameObject()->SetActive(false);
}

}  // namespace nb
