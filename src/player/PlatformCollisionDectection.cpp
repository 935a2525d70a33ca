/*
 * Turns short rays from the edges of the collider's bounds into flags that the player controller
 * reads, and partly edits, in the same frame. TestCollisionPoints works in stages on one set of
 * hits, and later stages correct earlier ones, so their order matters. The grounded flag, air time
 * and landing flags carry over from call to call. Start must have fetched the body and the
 * collider before any of the queries run.
 */
#include "player/PlatformCollisionDectection.h"

#include <algorithm>
#include <array>

#include "common/Time.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "platform/World.h"

namespace nb {
namespace {

// Feet hovering 0.08 above the floor still count as standing; at 0.12 they do not.
constexpr float kRayLength = 0.1f;
constexpr float kFlatProbeLength = 0.2f;
constexpr float kLandingProbeLength = 100.0f;

struct Probes {
    Vec2 bottomLeft, bottomRight, bottomCentre, middleLeft, middleRight, topCentre;
};

// Takes p as the middle of the bounds and e as half their size: p = (2, 3) with e = (0.5, 1) gives
// bottomLeft (1.5, 2) and topCentre (2, 4). The values fill Probes by position, so both orders
// must match.
Probes ProbesOf(Vec2 p, Vec2 e) {
    return {p + Vec2{-e.x, -e.y}, p + Vec2{e.x, -e.y}, p + Vec2{0, -e.y},
            p + Vec2{-e.x, 0},    p + Vec2{e.x, 0},    p + Vec2{0, e.y}};
}

// Some tests below skip the hit check and rely on a miss having a normal that equals no unit
// direction. So !Is(n, up) means tilted or nothing there.
bool Is(Vec2 a, Vec2 b) { return Approx(a, b); }

bool HitTagged(const RaycastHit2D& hit, const char* tag) {
    return hit && hit.object()->CompareTag(tag);
}

}  // namespace

NB_REGISTER(PlatformCollisionDectection, Component) {
    t.Requires<Rigidbody2D, Collider2D>();
    using P = PlatformCollisionDectection;
    t.Field("isGrounded", &P::isGrounded);
    t.Field("groundType", &P::groundType);
    t.Field("wasGroundedLastFrame", &P::wasGroundedLastFrame);
    t.Field("isOnSlope", &P::isOnSlope);
    t.Field("isOnMovingPlatform", &P::isOnMovingPlatform);
    t.Field("slopeNormal", &P::slopeNormal);
    t.Field("slopeGroundDirection", &P::slopeGroundDirection);
    t.Field("slidingDownSlope", &P::slidingDownSlope);
    t.Field("climbingUpSlope", &P::climbingUpSlope);
    t.Field("slopeDownDirectionRight", &P::slopeDownDirectionRight);
    t.Field("stuckOnSlope", &P::stuckOnSlope);
    t.Field("isRightBlocked", &P::isRightBlocked);
    t.Field("isLeftBlocked", &P::isLeftBlocked);
    t.Field("isTopBlocked", &P::isTopBlocked);
    t.Field("isLandingOnSlope", &P::isLandingOnSlope);
    t.Field("isLandingOnFlat", &P::isLandingOnFlat);
    t.Field("isInPlatform", &P::isInPlatform);
    t.Field("isOnBoat", &P::isOnBoat);
    t.Field("isStuck", &P::isStuck);
    t.Field("platformLayer", &P::platformLayer);
    t.Field("timeSinceGrounded", &P::timeSinceGrounded);
    t.Field("distanceFromGround", &P::distanceFromGround);
    t.Field("rb2d", &P::rb2d);
    t.Field("colliderBody", &P::colliderBody);
    t.Field("boatPosition", &P::boatPosition);
    t.Op("TestCollisionPoints", &P::TestCollisionPoints);
}

void PlatformCollisionDectection::Start() {
    rb2d = GetComponent<Rigidbody2D>();
    colliderBody = GetComponent<Collider2D>();
}

// Also changes the body: touching a wall removes the speed into it, so a caller should read the
// velocity after this call.
void PlatformCollisionDectection::TestCollisionPoints() {
    const Physics& physics = gameObject()->world().physics();
    const Vec2 up = Vec2::Up(), down = Vec2::Down(), left = Vec2::Left(), right = Vec2::Right();
    // Last call's answer, kept before stage 2 wipes it. The clock therefore lags by one call: on
    // the landing frame timeSinceGrounded still grows, and it returns to 0 in the next call.
    const bool g0 = isGrounded;

    // 1. Clock, and the landing result of the airborne frames.
    if (g0) {
        timeSinceGrounded = 0;
        distanceFromGround = 0;
        if (isLandingOnFlat) {
            isLandingOnFlat = false;
            groundType = GroundType::FlatSurface;
        } else if (isLandingOnSlope) {
            isLandingOnSlope = false;
            groundType = GroundType::SlopedSurface;
        }
    } else {
        groundType = GroundType::None;
        timeSinceGrounded += Time::deltaTime;
    }

    // 2.
    slidingDownSlope = climbingUpSlope = slopeDownDirectionRight = stuckOnSlope = false;
    isTopBlocked = isRightBlocked = isLeftBlocked = false;
    isGrounded = isOnSlope = isOnMovingPlatform = isOnBoat = isStuck = false;
    wasGroundedLastFrame = g0;

    // 3. The eight rays.
    const Vec2 p = rb2d->position();
    const Probes at = ProbesOf(p, colliderBody->bounds().extents);
    auto cast = [&](Vec2 from, Vec2 dir, float length = kRayLength) {
        return physics.Raycast(from, dir, length, platformLayer);
    };
    const RaycastHit2D leftFoot = cast(at.bottomLeft, down);
    const RaycastHit2D rightFoot = cast(at.bottomRight, down);
    const RaycastHit2D centreFoot = cast(at.bottomCentre, down);
    // Each bottom corner sends one ray down and one sideways. On an even slope rising on that side
    // both meet the same normal; different normals mean an edge or a change of surface.
    const RaycastHit2D leftToe = cast(at.bottomLeft, left);
    const RaycastHit2D rightToe = cast(at.bottomRight, right);
    const RaycastHit2D leftWall = cast(at.middleLeft, left);
    const RaycastHit2D head = cast(at.topCentre, up);
    const RaycastHit2D rightWall = cast(at.middleRight, right);
    const Vec2 nLeftFoot = leftFoot.normal, nRightFoot = rightFoot.normal;
    const Vec2 nCentreFoot = centreFoot.normal;
    const Vec2 nLeftToe = leftToe.normal, nRightToe = rightToe.normal;

    // 4. Ground, and what it is made of once stood on for a second frame.
    if (leftFoot || rightFoot || centreFoot) {
        isGrounded = true;
        if (wasGroundedLastFrame) {
            const std::array<const RaycastHit2D*, 3> feet{&leftFoot, &rightFoot, &centreFoot};
            auto platform = std::find_if(feet.begin(), feet.end(),
                                         [](auto* h) { return HitTagged(*h, "MovePlatform"); });
            auto boat = std::find_if(feet.begin(), feet.end(),
                                     [](auto* h) { return HitTagged(*h, "Boat"); });
            if (platform != feet.end()) {
                isOnMovingPlatform = true;
            } else if (boat != feet.end()) {
                isOnBoat = true;
                boatPosition = (*boat)->object()->transform().position();
            }
        }
    }

    // 5. Slope rules; a later rule may undo or overwrite an earlier one.
    if (!leftFoot && !centreFoot && isGrounded && !Is(nRightFoot, up)) {
        isOnSlope = true;
        // Stored before the toe check, so the new normal stays even when isOnSlope is taken back.
        // A foot normal of (-0.6, 0.8) with the same toe normal keeps the slope; a toe ray that
        // meets nothing cancels it.
        slopeNormal = nRightFoot;
        if (!Is(nRightToe, nRightFoot)) isOnSlope = false;
    }
    if (!rightFoot && !centreFoot && isGrounded && !Is(nLeftFoot, up)) {
        isOnSlope = true;
        slopeNormal = nLeftFoot;
        if (!Is(nLeftToe, nLeftFoot)) isOnSlope = false;
    }
    if (rightFoot && !Is(nRightFoot, up) && isGrounded && !Is(nLeftFoot, up)) {
        isOnSlope = true;
        slopeNormal = nRightFoot;
        if (!Is(nRightToe, nRightFoot)) isOnSlope = false;
    }
    if (leftFoot && !Is(nLeftFoot, up) && isGrounded && !Is(nRightFoot, up)) {
        isOnSlope = true;
        slopeNormal = nLeftFoot;
        if (!Is(nLeftToe, nLeftFoot)) isOnSlope = false;
    }
    // A toe hit that is no upright wall is a slope. If the feet are on floor (0, 1) and the toe
    // meets (0.6, 0.8), the hero stands at the bottom of a rise.
    if (leftToe && !Is(nLeftToe, right)) {
        isOnSlope = true;
        slopeNormal = nLeftToe;
        if (!Is(nLeftToe, nLeftFoot) && Is(nRightFoot, up)) stuckOnSlope = climbingUpSlope = true;
    }
    if (rightToe && !Is(nRightToe, left) && Is(nLeftFoot, up)) {
        isOnSlope = true;
        slopeNormal = nRightToe;
        if (!Is(nRightToe, nRightFoot)) stuckOnSlope = climbingUpSlope = true;
    }

    Vec2 velocity = rb2d->velocity();

    // 6. Standing still on a slope.
    if (isGrounded) {
        if (isOnSlope && velocity.x == 0 && climbingUpSlope) {
            // Resting on the floor against the bottom of a slope counts as flat ground, not as a
            // climb.
            climbingUpSlope = isOnSlope = stuckOnSlope = false;
            groundType = GroundType::FlatSurface;
        } else if (wasGroundedLastFrame && isOnSlope && velocity.x == 0) {
            // At rest on the slope itself: stuckOnSlope makes the controller restore normal
            // gravity and withhold its slide force.
            stuckOnSlope = climbingUpSlope = true;
        }
    }

    // 7. Landing probe: what lies below, and how far.
    if (!isGrounded && !isOnSlope && velocity.y < 0) {
        // The distance is zeroed on the ground and measured only while falling, so it stays 0
        // through the rise of a jump. The controller's dive, which needs more than 0.85, cannot
        // start before the fall.
        const RaycastHit2D centre = cast(at.bottomCentre, down, kLandingProbeLength);
        const RaycastHit2D cornerLeft = cast(at.bottomLeft, down, kLandingProbeLength);
        const RaycastHit2D cornerRight = cast(at.bottomRight, down, kLandingProbeLength);
        if (centre && !Is(centre.normal, up)) {
            if (Is(cornerLeft.normal, up) || Is(cornerRight.normal, up)) {
                isLandingOnSlope = false;
                isLandingOnFlat = true;
                // A corner ray that hit nothing counts 0.
                distanceFromGround = std::min(cornerLeft.distance, cornerRight.distance);
            } else {
                isLandingOnSlope = true;
                isLandingOnFlat = false;
                distanceFromGround = centre.distance;
            }
        } else if (Is(centre.normal, up)) {
            isLandingOnSlope = false;
            isLandingOnFlat = true;
            distanceFromGround = centre.distance;
        }
    }

    // 8. Which way the slope goes. The probes here are the toe rays cast again; the body has
    // not moved since, so their hits are reused.
    if (isOnSlope) {
        // The normal turned a quarter clockwise. Ground facing up gives a positive x, so this
        // points right on either kind of slope: (-0.6, 0.8) gives (0.8, 0.6), uphill.
        slopeGroundDirection = {slopeNormal.y, -slopeNormal.x};
        const bool leftFootTilted = !Is(nLeftFoot, up), rightFootTilted = !Is(nRightFoot, up);
        const bool centreTilted = !Is(nCentreFoot, up);
        if (velocity.x == 0) {
            // At rest on an even slope falling to the right, the free right toe sets
            // slidingDownSlope and the left toe's hit sets stuckOnSlope. Both flags are then true,
            // and stuckOnSlope holds back the slide in FixedUpdate.
            if (rightToe && leftFootTilted && centreTilted) {
                stuckOnSlope = true;
            } else if (!rightToe && leftFootTilted && centreTilted) {
                slidingDownSlope = true;
                slopeDownDirectionRight = true;
            }
            if (leftToe && rightFootTilted && centreTilted) {
                slopeDownDirectionRight = true;
                stuckOnSlope = true;
            } else if (!leftToe && rightFootTilted && centreTilted) {
                slidingDownSlope = true;
            }
        }
        // Moving right is downhill if the right toe is free and neither left foot nor centre is on
        // flat ground; otherwise it is a climb. Moving left mirrors this, and climbing left means
        // the slope falls to the right.
        const float dirX = velocity.Normalized().x;
        if (dirX > 0) {
            if (!rightToe && leftFootTilted && centreTilted) {
                slopeDownDirectionRight = true;
                slidingDownSlope = true;
            } else {
                climbingUpSlope = true;
            }
        } else if (dirX < 0) {
            if (!leftToe && rightFootTilted && centreTilted) {
                slidingDownSlope = true;
            } else {
                climbingUpSlope = true;
                slopeDownDirectionRight = true;
            }
        }
    }

    // 9. Rising through a moving platform. The query sees every layer, so it finds the
    // hero's own collider too; the first collider of another body is the one that counts.
    if ((!isGrounded || isInPlatform) && velocity.y > 0) {
        std::array<Collider2D*, 8> found{};
        const int n =
            physics.OverlapBoxAll(p, colliderBody->bounds().size() * 1.5f, 0, LayerMask::All(),
                                  found.data(), static_cast<int>(found.size()));
        Collider2D* other = nullptr;
        for (int i = 0; i < n && !other; ++i)
            if (found[i]->attachedRigidbody() != rb2d) other = found[i];
        // Written only on this rising path; calls that skip it leave the last value standing.
        isInPlatform = other && other->gameObject()->CompareTag("MovePlatform");
    }

    // 10. Ground type.
    if (slidingDownSlope || climbingUpSlope || stuckOnSlope) {
        groundType = isOnSlope    ? GroundType::SlopedSurface
                     : isGrounded ? GroundType::FlatSurface
                                  : GroundType::None;
    } else {
        // No slope flag came out, so the slope is dropped. When this call ends, isOnSlope implies
        // that at least one of the three is set.
        isOnSlope = false;
        groundType = isGrounded ? GroundType::FlatSurface : GroundType::None;
    }

    // 11. Walls stop the sideways motion into them; one-way platforms are no ceiling.
    if (Is(leftWall.normal, right)) {
        // Only an upright face seen from the middle of the side counts, so a low step or a slope
        // does not block.
        isLeftBlocked = true;
        if (velocity.x < 0) velocity.x = 0;
    }
    if (Is(head.normal, down) && !head.collider->gameObject()->GetComponent<PlatformEffector2D>())
        isTopBlocked = true;
    if (Is(rightWall.normal, left)) {
        isRightBlocked = true;
        if (velocity.x > 0) velocity.x = 0;
    }
    if (isLeftBlocked || isRightBlocked) rb2d->SetVelocity(velocity);

    // 12. Caught inside scenery: long in the air and hardly moving.
    if (!isGrounded && !wasGroundedLastFrame && timeSinceGrounded > 0.2f &&
        velocity.Length() < 0.1f)
        isStuck = true;
}

// A single miss or tilted normal gives false, so a hero with one foot over an edge fails even on
// flat ground. The rays are twice as long as the foot rays.
bool PlatformCollisionDectection::IsGroundNormalUp() const {
    const Physics& physics = gameObject()->world().physics();
    const Probes at = ProbesOf(rb2d->position(), colliderBody->bounds().extents);
    for (Vec2 from : {at.bottomLeft, at.bottomRight, at.bottomCentre}) {
        RaycastHit2D hit = physics.Raycast(from, Vec2::Down(), kFlatProbeLength, platformLayer);
        if (!hit || !Approx(hit.normal, Vec2::Up())) return false;
    }
    return true;
}

// A cast of zero length is an overlap test that also yields a contact point, here with a box a
// tenth larger than the collider. With p = (0, 0) and a contact at (0, -2) the result is (0, -1);
// the controller moves against it to get free.
Vec2 PlatformCollisionDectection::DirectionToNearestPlatform() const {
    const Vec2 p = rb2d->position();
    RaycastHit2D hit = gameObject()->world().physics().BoxCast(
        p, colliderBody->bounds().size() * 1.1f, 0, Vec2{}, 0, platformLayer);
    // Overlapping nothing gives no direction (a miss's point would be the world origin).
    if (!hit) return {};
    return (hit.point - p).Normalized();
}

}  // namespace nb
