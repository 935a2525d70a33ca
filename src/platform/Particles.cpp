// Particle emitters: a fixed pool, simulated in world space and drawn as squares or sprites.
#include "platform/Particles.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "common/Random.h"
#include "common/Time.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "platform/World.h"

namespace nb {

NB_REGISTER(ParticleSystem, Component) {
    t.Field("sprite", &ParticleSystem::sprite);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Field("lifetimeMin", &ParticleSystem::lifetimeMin);
    t.Field("lifetimeMax", &ParticleSystem::lifetimeMax);
    t.Field("speedMin", &ParticleSystem::speedMin);
    t.Field("speedMax", &ParticleSystem::speedMax);
    t.Field("sizeMin", &ParticleSystem::sizeMin);
    t.Field("sizeMax", &ParticleSystem::sizeMax);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("endColor", &ParticleSystem::endColor);
    t.Field("gravityModifier", &ParticleSystem::gravityModifier);
    t.Field("coneAngle", &ParticleSystem::coneAngle);
    t.Field("shapeRadius", &ParticleSystem::shapeRadius);
    t.Field("rateOverTime", &ParticleSystem::rateOverTime);
    t.Field("burstCount", &ParticleSystem::burstCount);
    t.Field("looping", &ParticleSystem::looping);
    t.Field("duration", &ParticleSystem::duration);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("sortingLayer", &ParticleSystem::sortingLayer);
    t.Field("sortingOrder", &ParticleSystem::sortingOrder);
    t.Op("Play", &ParticleSystem::Play);
    t.Op("Stop", &ParticleSystem::Stop);
    t.Op("Clear", &ParticleSystem::Clear);
}

namespace {

constexpr float kDeg = 3.14159265358979f / 180.0f;

}  // namespace

// The pool must be sized before Play, because Emit stops at pool_.size() and a burst into an
// unsized pool would vanish. A negative maxParticles gives an empty pool, so nothing is ever
// spawned.
void ParticleSystem::Awake() {
    pool_.assign(static_cast<size_t>(std::max(maxParticles, 0)), Particle{});
    alive_ = 0;
    if (playOnAwake) Play();
}

// Restarts the cycle clock and forgets any owed fraction, but leaves live particles flying.
// Calling it while already playing fires the burst again.
void ParticleSystem::Play() {
    playing_ = true;
    playTime_ = 0;
    emitDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { alive_ = 0; }

// Works whether or not the system is playing. Particles that find the pool full are dropped, not
// owed for later.
void ParticleSystem::Emit(int count) {
    Vec2 origin = transform().position().xy();
    Vec2 up = transform().up();
    float base = std::atan2(up.y, up.x);
    for (int n = 0; n < count && alive_ < static_cast<int>(pool_.size()); ++n) {
        // The spread is centred on the object's up: a coneAngle of 60 picks from 30 degrees on one
        // side to 30 on the other.
        float angle = base + Random::EffectRange(-coneAngle / 2, coneAngle / 2) * kDeg;
        Vec2 dir{std::cos(angle), std::sin(angle)};
        // Slots below alive_ are the live ones. The slot taken here may hold a retired particle's
        // values, so every field has to be written below.
        Particle& p = pool_[alive_++];
        p.velocity = dir * Random::EffectRange(speedMin, speedMax);
        p.size = Random::EffectRange(sizeMin, sizeMax);
        p.lifetime = Random::EffectRange(lifetimeMin, lifetimeMax);
        p.age = 0;
        p.position =
            shapeRadius > 0 ? origin + dir * Random::EffectRange(0.0f, shapeRadius) : origin;
    }
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime;
    World& world = gameObject()->world();
    Vec2 gravity =
        (world.hasPhysics() ? world.physics().gravity() : Vec2{0, -9.81f}) * gravityModifier;
    // The index advances only when a particle survives; after a removal the same slot holds
    // another particle that has not been aged yet.
    for (int i = 0; i < alive_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // With five alive and slot 2 expired, slot 4 is copied into slot 2, alive_ becomes 4
            // and slot 2 is examined next. Draw order may change as a result.
            p = pool_[--alive_];  // the last live particle takes this slot
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    // Comes after the simulation so that particles already flying finish after Stop. New ones are
    // spawned below, after the move, and start ageing in the next update.
    if (!playing_) return;
    // Only the part of the frame inside the play time emits.
    float emitting = looping ? dt : std::clamp(duration - playTime_, 0.0f, dt);
    playTime_ += dt;
    emitDebt_ += rateOverTime * emitting;
    // Only whole particles are emitted and the fraction carries over. At 10 per second and 0.016 s
    // frames the debt grows by 0.16, so the seventh frame reaches 1.12, emits one and keeps 0.12.
    int due = static_cast<int>(emitDebt_);
    emitDebt_ -= due;
    Emit(due);
    if (playTime_ < duration) return;
    if (!looping) {
        playing_ = false;
    } else if (duration > 0) {
        // Keeps the overshoot so cycles do not drift: with a duration of 1, a time of 1.02
        // continues at 0.02. A frame spanning several cycles still gives one burst. A looping
        // system with zero duration never gets here and emits by rate alone.
        playTime_ = std::fmod(playTime_, duration);
        Emit(burstCount);
    }
}

// The nb:: prefix is needed because the member's name hides the free function.
int ParticleSystem::SortingLayerIndex() const { return nb::SortingLayerIndex(sortingLayer); }

void ParticleSystem::DrawWorld(DrawContext& ctx) {
    // The width check also protects the division by sprite->w below.
    SDL_Texture* tex = sprite && sprite->w > 0 ? sprite->texture->sdl : nullptr;
    for (int i = 0; i < alive_; ++i) {
        const Particle& p = pool_[i];
        float t = p.lifetime > 0 ? std::min(p.age / p.lifetime, 1.0f) : 1.0f;
        Color c{startColor.r + (endColor.r - startColor.r) * t,
                startColor.g + (endColor.g - startColor.g) * t,
                startColor.b + (endColor.b - startColor.b) * t,
                startColor.a + (endColor.a - startColor.a) * t};
        // World units become pixels at 16 per unit, so the default size 0.125 is 2 pixels wide.
        // The minimum of 1 keeps tiny particles visible.
        float w = std::max(1.0f, SnapPixel(p.size * 16.0f));
        float h = tex ? std::max(1.0f, SnapPixel(w * sprite->h / sprite->w)) : w;
        SDL_FRect dst{SnapPixel(ctx.ToPixelX(p.position.x) - w / 2),
                      SnapPixel(ctx.ToPixelY(p.position.y) - h / 2), w, h};
        if (tex) {
            TintTexture(tex, c);
            SDL_Rect src{sprite->x, sprite->y, sprite->w, sprite->h};
            SDL_RenderCopyF(ctx.renderer, tex, &src, &dst);
        } else {
            SetDrawColor(ctx.renderer, c);
            SDL_RenderFillRectF(ctx.renderer, &dst);
        }
    }
}

}  // namespace nb
