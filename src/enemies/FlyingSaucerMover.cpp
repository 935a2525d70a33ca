/*
 * Runs a flying enemy through coroutines and a physics step that hand over to each other by the
 * attack flag. While it is false, Idle bobs and LookForPlayer polls for the hero; once it is true,
 * both loops end at their next test and FixedUpdate steers. Ending a chase starts ResetPosition,
 * which flies home with the same Steering and then calls StartWatching again. Chase and flight
 * home share the velocity and the smoothing ring, so the motion of one carries over into the
 * other. Start must size the ring before the first steering step.
 */
#include "enemies/FlyingSaucerMover.h"

#include <algorithm>
#include <cmath>

#include "common/Time.h"
#include "platform/Audio.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/World.h"
#include "player/PlayerInvinceble.h"

namespace nb {
namespace {

constexpr int kSmoothing = 10;
constexpr float kWatchRadius = 8;
// Longer than kWatchRadius, so the ray still reaches a hero whose collider touches the circle
// while its position lies a little outside.
constexpr float kViewLength = 10;
constexpr float kLookInterval = 0.3f;
constexpr float kActivationDelay = 0.1f;
constexpr float kLineOfSightDelay = 3;
constexpr float kMinReachAhead = 0.6f;
constexpr float kReachAbove = 0.5f;
constexpr float kHomeRadiusSq = 1;
// The flight home steers in steps of the frame rate it was tuned at, whatever the display's:
// each step may change the velocity by up to maxForce, so a step per frame would fly home
// faster on a faster screen.
constexpr float kHomingStep = 1.0f / 60.0f;
// Frame times that add up to a step in theory fall short of it by rounding.
constexpr float kStepSlack = 1e-6f;

float SqrLength(Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

// Compares squares, so a root is taken only for a vector that is too long, and a zero vector never
// reaches the division. Length 5 with a limit of 2 is scaled by 0.4.
Vec3 ClampLength(Vec3 v, float maxLength) {
    float sq = SqrLength(v);
    if (sq <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sq));
}

// A vector too short to give a direction yields zero instead of a huge factor.
Vec3 Normalized(Vec3 v) {
    float length = std::sqrt(SqrLength(v));
    return length > 1e-5f ? v * (1 / length) : Vec3{};
}

}  // namespace

NB_REGISTER(FlyingSaucerMover, Component) {
    using M = FlyingSaucerMover;
    t.Field("startingPosition", &M::startingPosition);
    t.Field("idleMoveAmount", &M::idleMoveAmount);
    t.Field("idleSpeed", &M::idleSpeed);
    t.Field("attack", &M::attack);
    t.Field("layerPlayer", &M::layerPlayer);
    t.Field("layerRaycast", &M::layerRaycast);
    t.Field("layerPlatform", &M::layerPlatform);
    t.Field("player", &M::player);
    t.Field("velocity", &M::velocity);
    t.Field("maxForce", &M::maxForce);
    t.Field("maxSpeed", &M::maxSpeed);
    t.Field("col2d", &M::col2d);
    t.Field("index", &M::index);
    t.Field("smoothvel", &M::smoothvel);
    t.Field("firstRun", &M::firstRun);
    t.Field("checkLineOfSight", &M::checkLineOfSight);
    t.Field("flyingSaucerAudioSource", &M::flyingSaucerAudioSource);
    t.Field("flyingSaucerActivationClip", &M::flyingSaucerActivationClip);
    t.Field("playerSpriteRenderer", &M::playerSpriteRenderer);
    t.Field("playerInvincble", &M::playerInvincble);
}

void FlyingSaucerMover::Start() {
    startingPosition = transform().position();
    smoothvel.assign(kSmoothing, Vec3{});
}

void FlyingSaucerMover::OnEnable() { StartWatching(); }

void FlyingSaucerMover::OnDisable() {
    transform().SetPosition(startingPosition);
    attack = false;
}

void FlyingSaucerMover::FixedUpdate() {
    if (!attack) return;
    Steering(player->transform().position(), Time::fixedDeltaTime);
    CheckLineOfSight();
    ChasePlayerCheck();
}

void FlyingSaucerMover::OnTriggerEnter2D(Collider2D*) {
    if (attack) GiveUpChase();
}

void FlyingSaucerMover::StartWatching() {
    StopCoroutine(idleRoutine_);
    idleRoutine_ = StartCoroutine(Idle());
    StartCoroutine(LookForPlayer());
}

Routine FlyingSaucerMover::Idle() {
    auto bob = [this](float direction) {
        transform().Translate({0, direction * idleSpeed * Time::deltaTime, 0});
    };
    // attack is tested once per cycle, so the start of a chase does not cut short a cycle under
    // way.
    while (!attack) {
        for (float t = 0; t < idleMoveAmount; t += Time::deltaTime) {
            bob(1);
            co_await WaitEndOfFrame{};
        }
        // The timed legs overshoot by part of a frame. The return legs go by height instead, so
        // the error does not add up from cycle to cycle.
        while (transform().position().y > startingPosition.y) {
            bob(-1);
            co_await WaitEndOfFrame{};
        }
        for (float t = 0; t < idleMoveAmount; t += Time::deltaTime) {
            bob(-1);
            co_await WaitEndOfFrame{};
        }
        while (transform().position().y < startingPosition.y) {
            bob(1);
            co_await WaitEndOfFrame{};
        }
        // With idleMoveAmount at 0 and the saucer exactly at its post, none of the loops above
        // waits; without this line the coroutine would never yield.
        co_await WaitEndOfFrame{};
    }
}

Routine FlyingSaucerMover::LookForPlayer() {
    const Physics& physics = gameObject()->world().physics();
    while (!attack) {
        const Vec2 p = transform().position().xy();
        if (Collider2D* found = physics.OverlapCircle(p, kWatchRadius, layerPlayer)) {
            Ref<GameObject> hero = found->gameObject();
            // The circle finds the hero through walls as well, so the ray must also meet the hero
            // before anything else.
            RaycastHit2D hit = physics.Raycast(p, hero->transform().position().xy() - p,
                                               kViewLength, layerRaycast);
            if (hit && hit.object()->CompareTag("Player") && playerSpriteRenderer->enabled()) {
                co_await WaitSeconds{kActivationDelay};
                // Read after the delay, so a hero for whom this turned true in those 0.1 seconds
                // is left alone.
                if (!playerInvincble->isInvinceble) {
                    attack = true;
                    player = hero;
                    flyingSaucerAudioSource->SetPitch(1);
                    flyingSaucerAudioSource->PlayOneShot(flyingSaucerActivationClip);
                }
            }
        }
        co_await WaitSeconds{kLookInterval};
    }
}

void FlyingSaucerMover::Steering(Vec3 target, float dt) {
    // After a detour the pull toward the target is skipped for this step, or it would work against
    // the climb or dive just chosen. Otherwise, with maxSpeed 5 and maxForce 1, a saucer flying
    // right at 5 toward a target on its left slows to 4 in one step.
    if (!PlatformCheck()) {
        Vec3 desired = Normalized(target - transform().position()) * maxSpeed;
        Vec3 change = ClampLength(desired - velocity, maxForce);
        velocity = ClampLength(velocity + change, maxSpeed);
    }
    // From index 0, nine steps fill slots 1 to 9 and the tenth fills slot 0 and clears firstRun.
    // Until then the mean would count empty slots: one step at 5 units/s would move the saucer at
    // only 0.5.
    if (++index == kSmoothing) {
        index = 0;
        firstRun = false;
    }
    smoothvel[index] = velocity;
    Vec3 sum;
    for (Vec3 v : smoothvel) sum += v;
    transform().Translate((firstRun ? velocity : sum * (1.0f / kSmoothing)) * dt);
}

bool FlyingSaucerMover::PlatformCheck() {
    const Physics& physics = gameObject()->world().physics();
    const Vec2 p = transform().position().xy();
    const Vec2 e = col2d->bounds().extents;
    bool result = false;

    // Looks half a second of flight ahead: 2 units at 4 units/s, but still 0.6 at 1 unit/s.
    const float reach =
        std::max(0.5f * std::sqrt(SqrLength({velocity.x, 0, velocity.z})), kMinReachAhead);
    const Vec2 ahead{velocity.x, 0};
    if (physics.Raycast({p.x, p.y - e.y}, ahead, reach, layerPlatform) ||
        physics.Raycast({p.x, p.y + e.y}, ahead, reach, layerPlatform)) {
        velocity.x = 0;
        // Needs player to be set, which holds because steering happens only in a chase or on the
        // way home from one.
        velocity.y = player->transform().position().y > p.y ? maxSpeed : -maxSpeed;
        result = true;
    }

    const Vec2 vertical{0, velocity.y};
    // Probes the way velocity.y points, which the block above may just have changed, so a climb
    // under a low ceiling turns into a dive within the same step. The reach counts from the
    // saucer's middle.
    if (physics.Raycast({p.x + e.x, p.y}, vertical, kReachAbove, layerPlatform) ||
        physics.Raycast({p.x - e.x, p.y}, vertical, kReachAbove, layerPlatform) ||
        physics.Raycast(p, vertical, kReachAbove, layerPlatform)) {
        if (velocity.y > 0)
            velocity.y = -maxSpeed;
        else if (velocity.y < 0)
            velocity.y = maxSpeed;
        result = true;
    }

    // A vertical turn keeps x: with maxSpeed 5, (3, 4) becomes (3, -5), about 5.8 long, and is cut
    // back to 5.
    velocity = ClampLength(velocity, maxSpeed);
    return result;
}

void FlyingSaucerMover::CheckLineOfSight() {
    if (checkLineOfSight) return;
    checkLineOfSight = true;
    StartCoroutine(WaitingCheckLineOfSight());
}

Routine FlyingSaucerMover::WaitingCheckLineOfSight() {
    co_await WaitSeconds{kLineOfSightDelay};
    const Vec2 p = transform().position().xy();
    RaycastHit2D hit = gameObject()->world().physics().Raycast(
        p, player->transform().position().xy() - p, kViewLength, layerRaycast);
    // A ray that meets nothing within its length does not end the chase; it takes a hit on
    // something other than the hero.
    if (hit && !hit.object()->CompareTag("Player")) {
        attack = false;
        StartCoroutine(ResetPosition());
    }
    checkLineOfSight = false;
}

void FlyingSaucerMover::ChasePlayerCheck() {
    if (player && (playerInvincble->isInvinceble || !playerSpriteRenderer->enabled()))
        GiveUpChase();
}

void FlyingSaucerMover::GiveUpChase() {
    attack = false;
    // Must come before the flight home is started, or it would stop that too. It also ends a
    // bobbing cycle left over from before the chase.
    StopAllCoroutines();
    StartCoroutine(ResetPosition());
}

bool FlyingSaucerMover::AtPost() const {
    return SqrLength(transform().position() - startingPosition) <= kHomeRadiusSq;
}

Routine FlyingSaucerMover::ResetPosition() {
    float due = 0;  // flight time not yet steered
    while (!AtPost()) {
        // The remainder carries over between frames: a frame of 1/30 second steers twice, while
        // frames of 1/120 second steer on every second one. AtPost is tested again so that no step
        // follows arrival.
        for (due += Time::deltaTime; due + kStepSlack >= kHomingStep && !AtPost();
             due -= kHomingStep)
            Steering(startingPosition, kHomingStep);
        co_await WaitFrame{};
    }
    StartWatching();
}

}  // namespace nb
