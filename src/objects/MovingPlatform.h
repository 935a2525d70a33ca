#pragma once
// A platform that travels along a chain of waypoints at a constant speed and carries the hero
// standing on it by holding it as a child. As a blade it moves a hazard and carries nobody.
#include "common/Vec.h"
#include "platform/Reflect.h"

namespace nb {

class MovePlatformWayPoint;

class MovingPlatform : public Component {
    NB_COMPONENT(MovingPlatform)
public:
    // Tuning (set in prefabs)
    /// Units per second; 0 while a pause runs.
    float moveForce = 0;
    bool isBlade = false;

    // Run time
    /// The first waypoint to head for; from then on the current target.
    Ref<MovePlatformWayPoint> startingWayPoint;
    bool playerOnPlatform = false;
    Ref<GameObject> player;
    /// The hero's position relative to the platform after the last physics step.
    Vec3 playerLastPosition;
    Vec3 directionWayPoint;
    bool isWaiting = false;

    void FixedUpdate() override;
    /// A switched-off platform lets go of the hero first, so the hero is never switched off
    /// with it; a pause it was taking ends, so that it comes back moving.
    void OnDisable() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D* other) override;
    /// The pause at a waypoint, then possibly the wait for the hero.
    Routine Wait(float waitTime);

private:
    void EndWait();
    void ReleasePlayer();
    float speedBeforeWait_ = 0;
    bool PlayerStandsOnPlatform() const;
};

}  // namespace nb
