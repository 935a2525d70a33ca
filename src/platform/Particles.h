#pragma once
// Particle emitters with a fixed pool of particles, simulated in world space.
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
    Sprite* sprite = nullptr;  // null draws a square of `startSize`
    int maxParticles = 32;
    float lifetimeMin = 0.5f, lifetimeMax = 0.5f;
    float speedMin = 1, speedMax = 1;
    float sizeMin = 0.125f, sizeMax = 0.125f;  // world units
    Color startColor;
    Color endColor{1, 1, 1, 0};
    float gravityModifier = 0;
    /// Spread around the object's up, degrees (360 = all around).
    float coneAngle = 60;
    float shapeRadius = 0;
    /// Particles emitted per second while playing.
    float rateOverTime = 0;
    /// Particles emitted at once when it starts playing.
    int burstCount = 0;
    bool looping = false;
    float duration = 1;
    bool playOnAwake = false;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    void Play();
    void Stop();  // stops emitting; live particles finish
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return alive_; }

    void Awake() override;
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
