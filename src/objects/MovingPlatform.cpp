/*
 * Each physics step moves the platform straight towards startingWayPoint, which doubles as the
 * current target. Running into that waypoint's trigger advances the target and may start the Wait
 * coroutine, which parks the speed in speedBeforeWait_ and keeps isWaiting set until EndWait
 * undoes both. Collisions with the hero take and release the hold on it, and the physics step pins
 * the held hero again once the platform has moved.
 */
#include "objects/MovingPlatform.h"

#include "common/Time.h"
#include "objects/CarriedHero.h"
#include "objects/MovePlatformWayPoint.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "player/PlatformCollisionDectection.h"

namespace nb {

namespace {
constexpr float kPlayerStandTime = 0.5f;
}  // namespace

NB_REGISTER(MovingPlatform, Component) {
    using M = MovingPlatform;
    t.Field("startingWayPoint", &M::startingWayPoint);
    t.Field("moveForce", &M::moveForce);
    t.Field("isBlade", &M::isBlade);
    t.Field("playerOnPlatform", &M::playerOnPlatform);
    t.Field("player", &M::player);
    t.Field("playerLastPosition", &M::playerLastPosition);
    t.Field("directionWayPoint", &M::directionWayPoint);
    t.Field("isWaiting", &M::isWaiting);
}

void MovingPlatform::FixedUpdate() {
    if (!isWaiting && startingWayPoint) {
        const Vec3 p = transform().position();
        const Vec2 toTarget = startingWayPoint->transform().position().xy() - p.xy();
        const float length = toTarget.Length();
        // A zero distance gives a zero direction instead of a division by zero. An offset of (3,
        // 4) has length 5 and gives (0.6, 0.8).
        directionWayPoint = length > 0 ? Vec3(toTarget / length) : Vec3{};
        transform().SetPosition(p + directionWayPoint * (moveForce * Time::fixedDeltaTime));
    }
    // Snapping comes after the move and before the pinning, so the hero is placed against the
    // position the platform ends the step with.
    SnapPositionToPixelGrid(transform());
    if (playerOnPlatform && !isBlade && player)
        PinStandingHero(player->transform(), playerLastPosition);
}

void MovingPlatform::OnDisable() {
    // Its sequences stop with it: a pause cut short would leave it at speed 0 for good.
    if (isWaiting) EndWait();
    // Going with its objects (a scene unloading) it takes the hero along; only a platform
    // switched off lets go.
    if (!gameObject()->destroyed()) ReleasePlayer();
}

void MovingPlatform::OnCollisionEnter2D(const Collision2D& collision) {
    if (isBlade || collision.contactCount == 0 || !collision.gameObject->CompareTag("Player"))
        return;
    playerOnPlatform = true;
    player = collision.gameObject;
    playerLastPosition = TakeHold(transform(), *player);
}

void MovingPlatform::OnCollisionExit2D(const Collision2D& collision) {
    if (isBlade || !collision.gameObject->CompareTag("Player")) return;
    ReleasePlayer();
}

void MovingPlatform::OnTriggerEnter2D(Collider2D* other) {
    GameObject* o = other->gameObject();
    // Only the current target counts; brushing against another waypoint on the way changes
    // nothing.
    if (!startingWayPoint || !o->CompareTag("MovePlatformWayPoint") ||
        o != startingWayPoint->gameObject())
        return;
    startingWayPoint = startingWayPoint->nextWayPoint;
    // The pause is read from the new target, not from the waypoint just reached. With pauseTime 0
    // no coroutine starts, so that target's waitForplayer is not looked at either.
    if (startingWayPoint && startingWayPoint->pauseTime > 0)
        StartCoroutine(Wait(startingWayPoint->pauseTime));
}

Routine MovingPlatform::Wait(float waitTime) {
    // Saved before the speed is zeroed, as EndWait has no other source to restore it from.
    speedBeforeWait_ = moveForce;
    moveForce = 0;
    isWaiting = true;
    float elapsed = 0;
    while (elapsed < waitTime) {
        elapsed += Time::deltaTime;
        co_await WaitFrame{};
    }
    elapsed = 0;
    MovePlatformWayPoint* target = startingWayPoint;
    if (target && target->waitForplayer) {
        while (true) {
            // Stepping off resets the count, so the stand must be unbroken. At 0.25 s a frame,
            // 0.25 and 0.5 do not pass, 0.75 does.
            elapsed = PlayerStandsOnPlatform() ? elapsed + Time::deltaTime : 0;
            if (elapsed > kPlayerStandTime) break;
            co_await WaitFrame{};
        }
        // Cleared on the waypoint itself, so later arrivals no longer wait for the hero there.
        if (target->oneTimeWait) target->oneTimeWait = target->waitForplayer = false;
    }
    EndWait();
    co_await WaitFrame{};
}

void MovingPlatform::EndWait() {
    isWaiting = false;
    moveForce = speedBeforeWait_;
}

void MovingPlatform::ReleasePlayer() {
    // Collision exit and OnDisable can both end up here; the flag lets only the first of them let
    // go.
    if (!playerOnPlatform) return;
    playerOnPlatform = false;
    LetGo(transform(), player);
}

bool MovingPlatform::PlayerStandsOnPlatform() const {
    if (!playerOnPlatform || !player) return false;
    auto* ground = player->GetComponent<PlatformCollisionDectection>();
    return ground && ground->isGrounded;
}

}  // namespace nb
