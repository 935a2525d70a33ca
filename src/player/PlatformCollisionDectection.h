#pragma once
// The hero's ground sensor: short rays from fixed points of the collider's outline turned
// into flags (grounded, slopes, walls, ceiling, platforms, landing) once per call.
#include "common/Enums.h"
#include "common/Vec.h"
#include "platform/Reflect.h"
#include "platform/Types.h"

namespace nb {

class Collider2D;
class Rigidbody2D;

class PlatformCollisionDectection : public Component {
    NB_COMPONENT(PlatformCollisionDectection)
public:
    // Tuning (set in prefabs)
    LayerMask platformLayer;

    // Run time
    bool isGrounded = false;
    GroundType groundType = GroundType::FlatSurface;
    bool wasGroundedLastFrame = false;
    bool isOnSlope = false;
    bool isOnMovingPlatform = false;
    Vec2 slopeNormal;
    /// (slopeNormal.y, -slopeNormal.x): along the slope, down-right on a rise to the left.
    Vec2 slopeGroundDirection;
    bool slidingDownSlope = false;
    bool climbingUpSlope = false;
    bool slopeDownDirectionRight = false;
    bool stuckOnSlope = false;
    bool isRightBlocked = false;
    bool isLeftBlocked = false;
    bool isTopBlocked = false;
    bool isLandingOnSlope = false;
    bool isLandingOnFlat = false;
    bool isInPlatform = false;
    bool isOnBoat = false;
    bool isStuck = false;
    float timeSinceGrounded = 99999;  ///< seconds
    float distanceFromGround = 0;     ///< units
    Ref<Rigidbody2D> rb2d;
    Ref<Collider2D> colliderBody;
    Vec3 boatPosition;

    /// Recomputes every flag from fresh ray hits; call once per frame.
    void TestCollisionPoints();
    /// True only when the whole foot stands on exactly flat ground.
    bool IsGroundNormalUp() const;
    /// Unit vector from the body towards the platform it overlaps; (0, 0) when none.
    Vec2 DirectionToNearestPlatform() const;
    Vec3 BoatPosition() const { return boatPosition; }

    void Start() override;
};

}  // namespace nb
