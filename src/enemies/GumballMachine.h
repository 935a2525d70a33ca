#pragma once
// A stationary enemy that shoots gumballs in a fixed direction while it is on screen. Its
// gumballs are a fixed pool of scene objects moving between its child 0 (ready; also the
// muzzle) and its child 1 (in flight). Its firing animation launches them: the clip's events
// call Fire() and then Rest(). All machines share one cooldown, so no two shots from any
// machines come less than a second apart. One hit of the attack beats it.
#include "common/Vec.h"
#include "enemies/IHurtEnemy.h"
#include "platform/Reflect.h"
#include "platform/Routine.h"

namespace nb {

class Animator;
class AudioClip;
class AudioSource;
class CongratulationsEnemyHit;
class ParticleSystem;
class SpriteRenderer;

class GumballMachine : public Component, public IHurtEnemy {
    NB_COMPONENT(GumballMachine)
public:
    // Tuning (set in prefabs)
    /// Firing direction; its length scales the gumballs' speed.
    Vec2 direction;
    AudioClip* gumballFireSound = nullptr;
    float gumBallFireVolume = 1;
    AudioClip* gumballDeathSound = nullptr;
    float gumBallDeathVolume = 1;

    // Parts (set in prefabs)
    /// Burst on the machine's death; lives outside the machine.
    Ref<ParticleSystem> gumballParticleEmitter;
    /// Plays both sounds; lives outside the machine.
    Ref<AudioSource> gumballAudioSource;
    Ref<CongratulationsEnemyHit> congratulationsEnemyHit;

    // Run time
    /// Gumballs in flight; its child 1, taken before its first frame.
    Ref<GameObject> activeBullets;
    /// Gumballs ready to fire, and the muzzle; its child 0, taken before its first frame.
    Ref<GameObject> inactiveBullets;
    /// Its visibility on screen gates firing.
    Ref<SpriteRenderer> spriteRenderer;
    /// Has the bool "Fire".
    Ref<Animator> gumballAnimator;
    /// No shot is under way.
    bool canFire = true;
    /// Level time of the last shot of any machine (claimed as the shot starts, then set at
    /// its launch); reset whenever a machine starts.
    static inline float timeLastGumballMachineFired = 0;
    /// Switched off since its firing loop last ran.
    bool hasBeenDisabled = false;
    /// Its first activation has not been seen yet.
    bool firstTimeActive = true;
    bool beenKilled = false;

    /// Animation event: launches the first ready gumball.
    void Fire();
    /// Animation event: the shot is over.
    void Rest();
    /// Beaten: the kill is counted, gumballs in flight fly on, the machine switches off.
    void HurtEnemy() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool SecondPassedSince(float levelTime);
    Routine FireBullets();

    /// Level time of this machine's own last launch.
    float lastLaunch_ = 0;
};

}  // namespace nb
