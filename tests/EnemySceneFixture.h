/*
 * Wires enemies together in code around one shared set of level objects. The constructor writes
 * the controller file and loads the clip, then builds the kill counter, the death burst and the
 * death sound source. The Make methods hand these same objects to every enemy, so all deaths in a
 * test add up in one place. Each method creates the object, adds its components, fills in their
 * fields and activates last.
 */
#pragma once
// Small scenes for the walking enemies: the hero's physics scene plus the level's kill counter
// and HUD recorder, and lollipops and sweet shifters built as their prefabs build them, with an
// animation state machine that only holds the parameters (no art needed).
#include <gtest/gtest.h>

#include <string>

#include "DrawingFixture.h"
#include "PlayerSceneFixture.h"
#include "enemies/CongratulationsEnemyHit.h"
#include "enemies/Lollipop.h"
#include "enemies/LollipopAnimator.h"
#include "enemies/LollipopDeath.h"
#include "enemies/SweetShifterHurt.h"
#include "enemies/SweetShifterMover.h"
#include "level/GameInfo.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Particles.h"

namespace nb::test {

class EnemySceneFixture : public PlayerSceneFixture {
protected:
    EnemySceneFixture() {
        // One state and no transitions: a test can set and read the parameters, but setting them
        // never moves the machine to another state.
        controller = assets.Write("enemy.controller.json", R"({
          "parameters": {"Run": "trigger", "Idle": "trigger", "Attack": "trigger",
                         "isRunning": "bool", "isJumping": "bool", "isWaiting": "bool"},
          "default": "still", "states": {"still": {}}, "transitions": []})");
        // The same clip fills every sound field, so sounds have to be told apart by their source
        // or their volume, 0.8 for the reward and 0.7 for a death.
        clip = AudioClip::Load("audio/coin.wav");

        GameObject* mainGame = Object("MainGame", {0, 0, 0});
        gameInfo = mainGame->AddComponent<GameInfo>();
        GameObject* c = Object("EnemyCounter", {0, 0, 0});
        rewardSource = c->AddComponent<AudioSource>();
        counter = c->AddComponent<CongratulationsEnemyHit>();
        counter->audioSource = rewardSource;
        counter->congratulationsSound = clip;
        counter->congratulationsSoundVolume = 0.8f;
        counter->pitchUpTime = 1;
        counter->gameInfo = gameInfo;
        GameObject* b = Object("DeathBurst", {0, 0, 0});
        burst = b->AddComponent<ParticleSystem>();
        // The cap is shared by all deaths in the scene: five lollipops at 12 particles (60) fit,
        // and so do eight sweet shifters at 8 (64).
        burst->maxParticles = 64;
        // Equal limits give every particle the same lifetime, so a particle count does not depend
        // on random values.
        burst->lifetimeMin = burst->lifetimeMax = 5;
        deathSource = Object("EnemySounds", {0, 0, 0})->AddComponent<AudioSource>();
        world.Activate({mainGame, c, b, deathSource->gameObject()});
    }

    AnimatorController* Controller() { return AnimatorController::Load(controller); }
    // Can be passed as the hero of MakeLollipop, which uses nothing but its transform.
    GameObject* Target(Vec2 at) {
        GameObject* o = Object("Target", Vec3(at));
        world.Activate({o});
        return o;
    }

    /// A lollipop as the prefab builds it: body, collider and mover on the root, the animation
    /// with its event relay on a child, the head burst outside it.
    Lollipop* MakeLollipop(Vec2 at, GameObject* hero, Transform* parent = nullptr) {
        GameObject* o = Object("Lollipop", Vec3(at), parent);
        o->layer = physics.LayerFromName("Enemy");
        auto* body = o->AddComponent<Rigidbody2D>();
        body->gravityScale = 3;
        body->linearDrag = 3;
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = {0.75f, 1};
        auto* l = o->AddComponent<Lollipop>();
        auto* death = o->AddComponent<LollipopDeath>();
        GameObject* sprite = Object("Sprite", {0, 0, 0}, &o->transform());
        auto* animator = sprite->AddComponent<Animator>();
        animator->controller = Controller();
        sprite->AddComponent<LollipopAnimator>()->lollipop = l;
        // A child of the lollipop, so the spawn point moves along with it.
        GameObject* head = Object("Head", {0, 0.4f, 0}, &o->transform());
        // An object of its own, like the sounds below, so that destroying the lollipop does not
        // take a running burst or sound with it.
        GameObject* pop = Object("HeadBurst", {0, 0, 0});
        auto* popBurst = pop->AddComponent<ParticleSystem>();
        popBurst->maxParticles = 64;
        popBurst->lifetimeMin = popBurst->lifetimeMax = 5;
        auto* sounds = Object("LollipopSounds", {0, 0, 0})->AddComponent<AudioSource>();

        l->animator = animator;
        l->lollipopHeadParticleSystem = popBurst;
        l->lollipopAudioSource = sounds;
        l->lollipopHeadPopClip = clip;
        l->lollipopHeadCharging = clip;
        l->colliderBody = box;
        l->spawnPoint = &head->transform();
        l->platformLayer = Mask({"Ground", "OneWay"});
        l->maxMoveSpeed = 2;
        l->maxMoveForce = 20;
        l->maxDistance = 3;
        // Takes the address of the hero's transform, so `hero` must not be null.
        l->player = &hero->transform();
        death->lollipopParticleSystem = burst;
        death->particleCount = 12;
        death->deathSound = clip;
        death->deathSoundVolume = 0.7f;
        death->enemyAudioSource = deathSource;
        death->congratulationsEnemyHit = counter;
        // A lollipop with a parent is left for the caller to activate. Its burst and sounds have
        // no parent, so they are activated here in both cases.
        if (!parent)
            world.Activate({o, pop, sounds->gameObject()});
        else
            world.Activate({pop, sounds->gameObject()});
        return l;
    }

    /// A sweet shifter as the prefab builds it; a lone one jumps by itself.
    SweetShifterMover* MakeSweetShifter(Vec2 at, Transform* parent = nullptr,
                                        bool jumpBySelf = true) {
        GameObject* o = Object("SweetShifter", Vec3(at), parent);
        o->layer = physics.LayerFromName("Enemy");
        auto* body = o->AddComponent<Rigidbody2D>();
        body->gravityScale = 3;
        o->AddComponent<BoxCollider2D>()->size = {0.75f, 0.75f};
        o->AddComponent<Animator>()->controller = Controller();
        auto* m = o->AddComponent<SweetShifterMover>();
        auto* hurt = o->AddComponent<SweetShifterHurt>();
        m->platformLayer = Mask({"Ground", "OneWay"});
        m->maxMoveSpeed = 2;
        m->maxMoveForce = 20;
        m->JumpForceHigh = 12;
        m->JumpForceLow = 7;
        m->JumpForceSwithch = 2;
        m->waitTime = 0.5f;
        m->jumpTime = 1;
        // The default is true even when a parent is given, so a caller that wants a grouped one to
        // wait for others has to pass false.
        m->jumpBySelf = jumpBySelf;
        hurt->sweetShifterParticleSystem = burst;
        // Differs from the lollipop's 12, so the size of the shared burst shows which kind of
        // enemy died.
        hurt->particleCount = 8;
        hurt->deathSound = clip;
        hurt->deathSoundVolume = 0.7f;
        hurt->enemyAudioSource = deathSource;
        hurt->congratulationsEnemyHit = counter;
        // As in MakeLollipop, one with a parent is activated by the caller.
        if (!parent) world.Activate({o});
        return m;
    }

    // The component's object must have the Rigidbody2D itself: pass the Lollipop, not something on
    // its Sprite child.
    Vec2 Velocity(const Component* c) const { return c->GetComponent<Rigidbody2D>()->velocity(); }
    Vec2 Position(const Component* c) const { return c->transform().position().xy(); }

    // Lives as long as the fixture, because its destructor removes the folder and the controller
    // file in it.
    drawing::AssetFolder assets;
    std::string controller;
    AudioClip* clip = nullptr;
    // The level pieces every enemy is wired to; a test that clears the world takes them along.
    Ref<GameInfo> gameInfo;
    Ref<CongratulationsEnemyHit> counter;
    Ref<AudioSource> rewardSource;
    Ref<ParticleSystem> burst;
    Ref<AudioSource> deathSource;
};

}  // namespace nb::test
