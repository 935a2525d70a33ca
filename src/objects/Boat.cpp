#include "objects/Boat.h"

#include "common/GridSnap.h"
#include "common/Time.h"
#include "objects/CarriedHero.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "platform/World.h"

namespace nb {

namespace {
constexpr float kLookAhead = 0.4f;
constexpr float kRightRayBelowTop = 0.4f;
constexpr float kLeftRayBelowBottom = 0.2f;
}  // namespace

NB_REGISTER(Boat, Component) {
    using B = Boat;
    t.Field("boatSpriteRenderer", &B::boatSpriteRenderer);
    t.Field("speed", &B::speed);
    t.Field("platformLayer", &B::platformLayer);
    t.Field("boatCollider", &B::boatCollider);
    t.Field("isFacingRight", &B::isFacingRight);
    t.Field("wasFacingRight", &B::wasFacingRight);
    t.Field("isPlayerTouching", &B::isPlayerTouching);
    t.Field("shouldMove", &B::shouldMove);
    t.Field("player", &B::player);
    t.Field("playerLastPosition", &B::playerLastPosition);
    t.Field("leftScale", &B::leftScale);
    t.Field("rightScale", &B::rightScale);
}

void Boat::FixedUpdate() {
    // The engine reports a contact when it begins and ends, so the touching hero is read
    // here once per step; its x stands for the point where it touches.
    if (isPlayerTouching && player) ReportPlayer();
    if (!shouldMove) return;
    Sail();
    shouldMove = false;
}

void Boat::ReportPlayer() {
    wasFacingRight = isFacingRight;
    // Measured in whole pixels, so that float noise of a hero standing on the middle does not
    // flip the boat back and forth.
    const float side = player->transform().position().x - transform().position().x;
    isFacingRight = SnapToPixelGrid(side) >= 0;
    if (wasFacingRight && !isFacingRight) boatSpriteRenderer->transform().SetLocalScale(leftScale);
    if (!wasFacingRight && isFacingRight) boatSpriteRenderer->transform().SetLocalScale(rightScale);
    shouldMove = true;
}

void Boat::Sail() {
    const Vec3 p = transform().position();
    const Vec2 e = boatCollider->bounds().extents;
    const Vec2 from = isFacingRight ? Vec2{p.x + e.x, p.y + e.y - kRightRayBelowTop}
                                    : Vec2{p.x - e.x, p.y - e.y - kLeftRayBelowBottom};
    const Vec2 ahead = isFacingRight ? Vec2::Right() : Vec2::Left();
    if (!gameObject()->world().physics().Raycast(from, ahead, kLookAhead, platformLayer))
        transform().Translate({ahead.x * speed * Time::fixedDeltaTime, 0, 0});
    SnapPositionToPixelGrid(transform());
    if (player && player->transform().parent() == &transform())
        PinStandingHero(player->transform(), playerLastPosition);
}

void Boat::OnDisable() {
    // Going with its objects (a scene unloading) it takes the hero along; only a platform
    // switched off lets go.
    if (!gameObject()->destroyed()) ReleasePlayer();
}

void Boat::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject->CompareTag("Player")) return;
    isPlayerTouching = true;
    player = collision.gameObject;
    playerLastPosition = TakeHold(transform(), *player);
}

void Boat::OnCollisionExit2D(const Collision2D& collision) {
    if (collision.gameObject->CompareTag("Player")) ReleasePlayer();
}

void Boat::ReleasePlayer() {
    isPlayerTouching = false;
    LetGo(transform(), player);
}

}  // namespace nb
