#pragma once
// Particle emitters with a fixed pool of particles, simulated in world space: moving the
// emitter moves where new particles appear, not the ones already flying.
#include <string>
#include <vector>

#include "common/Vec.h"
#include "platform/Reflect.h"
#include "platform/Render.h"
#include "platform/Types.h"

namespace nb {

class ParticleSystem : public Component, public Drawable {
    NB_COMPONENT(ParticleSystem)
public:
    // Scene data
    Sprite* sprite = nullptr;  // null draws a square of the particle's size
    /// Size of the pool, taken when the system wakes; emissions beyond it are dropped.
    int maxParticles = 32;
    float lifetimeMin = 0.5f, lifetimeMax = 0.5f;
    float speedMin = 1, speedMax = 1;
    float sizeMin = 0.125f, sizeMax = 0.125f;  // world units
    Color startColor;
    Color endColor{1, 1, 1, 0};  // the colour blends from start to end over a lifetime
    /// Gravity: the physics world's (0, -9.81 without one) times this.
    float gravityModifier = 0;
    /// Spread around the object's up, degrees (360 = all around).
    float coneAngle = 60;
    /// Particles start up to this far from the object along their direction.
    float shapeRadius = 0;
    /// Particles emitted per second while playing.
    float rateOverTime = 0;
    /// Particles emitted at once when it starts playing (and at each new cycle when looping).
    int burstCount = 0;
    /// Plays for `duration` seconds, or on and on in cycles of `duration` when looping.
    bool looping = false;
    float duration = 1;
    bool playOnAwake = false;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    /// Starts emitting: the burst now, then rateOverTime.
    void Play();
    void Stop();  // stops emitting; live particles finish
    /// Removes every live particle.
    void Clear();
    /// Spawns `count` particles at once at the object's position, each with a direction
    /// within coneAngle around the object's up and speed, size and lifetime from their ranges.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return alive_; }

    void Awake() override;
    /// Ages, moves and retires particles, then emits by rate while playing.
    void Update() override;
    int SortingLayerIndex() const override;
    int SortingOrder() const override { return sortingOrder; }
    void DrawWorld(DrawContext& ctx) override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age, lifetime, size;
    };
    std::vector<Particle> pool_;  // sized maxParticles once
    int alive_ = 0;
    bool playing_ = false;
    float playTime_ = 0;
    float emitDebt_ = 0;
};

}  // namespace nb
