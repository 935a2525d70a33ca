#pragma once
// The hero as a level has it: with its effects, the health bar and the death transition,
// wired by the same override lines the level scenes carry, over small layouts.
#include <nlohmann/json.hpp>

#include "PlayerSceneFixture.h"
#include "common/Time.h"
#include "platform/Particles.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "player/PlatformCollisionDectection.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerAttackState.h"
#include "player/PlayerDamaged.h"
#include "player/PlayerHealth.h"
#include "player/PlayerInvinceble.h"
#include "player/PlayerMobileInput.h"
#include "player/PlayerOutOfBounds.h"
#include "player/PlayerSpikeDeath.h"
#include "player/PlayerState.h"

namespace nb::test {

/// What a level scene sets on its hero instance: references into the effects and the HUD,
/// which live outside the hero.
inline constexpr const char* kHeroOverride = R"({
  ".:PlayerDamaged": {"hitCloudEmiter": "/HeroEffects/HitCloud",
                      "healthBarImage": "/HUD/HealthBar", "hpLetterImage": "/HUD/HpLetter",
                      "healthBarFlashImage": "/HUD/HealthBarFlash",
                      "hpLetterFlashImage": "/HUD/HpLetterFlash",
                      "deathTransition": "/DeathTransition"},
  ".:PlayerSpikeDeath": {"playerSpikeParticles": "/HeroEffects/SpikeBurst"},
  "OutOfBoundsSensor:PlayerOutOfBounds": {"playerSpikeParticles": "/HeroEffects/SpikeBurst"}
})";

/// A stand-in for the level's death transition: off until the hero dies.
inline constexpr const char* kDeathTransition = R"({
  "name": "DeathTransition", "active": false,
  "components": [{"type": "AudioSource"},
                 {"type": "DeathTransition", "deathTransitionImage": "Picture", "audioSource": "."}],
  "children": [{"name": "Picture", "active": false, "components": [{"type": "Image"}]}]
})";

class HeroLevelFixture : public PlayerSceneFixture {
protected:
    explicit HeroLevelFixture(float dt = 0.02f) : PlayerSceneFixture(dt) {}

    /// Builds the hero standing at `at` with its companions and settles it.
    void SpawnHero(Vec2 at) {
        using nlohmann::json;
        json heroNode = {{"prefab", "prefabs/Hero.json"},
                         {"name", "Hero"},
                         {"position", {at.x, at.y, 0}},
                         {"override", json::parse(kHeroOverride)}};
        json scene = {{"objects",
                       {heroNode,
                        {{"prefab", "prefabs/HeroEffects.json"}},
                        {{"prefab", "prefabs/HUD.json"}},
                        json::parse(kDeathTransition)}}};
        BuildScene(world, scene, "hero level");
        hero = world.FindPath(nullptr, "/Hero");
        body = hero->GetComponent<Rigidbody2D>();
        controller = hero->GetComponent<PlatformPlayerController>();
        d = hero->GetComponent<PlatformCollisionDectection>();
        state = hero->GetComponent<PlayerState>();
        attack = hero->GetComponent<PlayerAttackState>();
        mobileInput = hero->GetComponent<PlayerMobileInput>();
        damaged = hero->GetComponent<PlayerDamaged>();
        health = hero->GetComponent<PlayerHealth>();
        invincible = hero->GetComponent<PlayerInvinceble>();
        spikeDeath = hero->GetComponent<PlayerSpikeDeath>();
        outOfBounds = world.FindPath(hero, "OutOfBoundsSensor")->GetComponent<PlayerOutOfBounds>();
        hitBox = world.FindPath(hero, "HitBox")->GetComponent<Collider2D>();
        attackCollider = world.FindPath(hero, "AttackCollider")->GetComponent<Collider2D>();
        sprite = world.FindPath(hero, "Sprite")->GetComponent<SpriteRenderer>();
        rig = world.FindPath(hero, "CameraRig");
        smash = world.FindPath(hero, "SmashParticles")->GetComponent<ParticleSystem>();
        burst = world.FindPath(nullptr, "/HeroEffects/SpikeBurst")->GetComponent<ParticleSystem>();
        cloud = world.FindPath(nullptr, "/HeroEffects/HitCloud")->GetComponent<ParticleSystem>();
        healthBar = world.FindPath(nullptr, "/HUD/HealthBar")->GetComponent<Image>();
        hpLetter = world.FindPath(nullptr, "/HUD/HpLetter")->GetComponent<Image>();
        healthBarFlash = world.FindPath(nullptr, "/HUD/HealthBarFlash")->GetComponent<Image>();
        hpLetterFlash = world.FindPath(nullptr, "/HUD/HpLetterFlash")->GetComponent<Image>();
        deathTransition = world.FindPath(nullptr, "/DeathTransition");
        Frames(10);
    }

    /// A floor with its top at y = 0 from x = -20 to 20, and the hero standing on it at x.
    void HeroOnFloor(float x = 0) {
        Block({0, -0.5f}, {40, 1});
        SpawnHero({x, 0.5f});
    }

    /// A static hazard on the hazard layer.
    GameObject* Hazard(Vec2 center, Vec2 size, const char* tag) {
        GameObject* o = Block(center, size, "Hazard");
        o->tag = tag;
        return o;
    }

    /// Something on the enemy layer that the hit box meets (and the body passes through).
    GameObject* Enemy(Vec2 center, Vec2 size = {1, 1}) { return Block(center, size, "Enemy"); }

    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / Time::deltaTime))); }

    Vec2 heroPosition() const { return body->position(); }

    GameObject* hero = nullptr;
    Rigidbody2D* body = nullptr;
    PlatformPlayerController* controller = nullptr;
    PlatformCollisionDectection* d = nullptr;
    PlayerState* state = nullptr;
    PlayerAttackState* attack = nullptr;
    PlayerMobileInput* mobileInput = nullptr;
    PlayerDamaged* damaged = nullptr;
    PlayerHealth* health = nullptr;
    PlayerInvinceble* invincible = nullptr;
    PlayerSpikeDeath* spikeDeath = nullptr;
    PlayerOutOfBounds* outOfBounds = nullptr;
    Collider2D* hitBox = nullptr;
    Collider2D* attackCollider = nullptr;
    SpriteRenderer* sprite = nullptr;
    GameObject* rig = nullptr;
    ParticleSystem* smash = nullptr;
    ParticleSystem* burst = nullptr;
    ParticleSystem* cloud = nullptr;
    Image* healthBar = nullptr;
    Image* hpLetter = nullptr;
    Image* healthBarFlash = nullptr;
    Image* hpLetterFlash = nullptr;
    GameObject* deathTransition = nullptr;
};

}  // namespace nb::test
