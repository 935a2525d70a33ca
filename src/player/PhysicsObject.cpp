/*
 * Moves a body by sweeping its collider and placing it where the sweep ends. Update collects the
 * wanted horizontal speed from CalculateVelocity; FixedUpdate adds gravity and sweeps twice, first
 * along the ground and then vertically. Each sweep shortens its move at what it hits and updates
 * the velocity, ground and slide state for the next CalculateVelocity.
 */
#include "player/PhysicsObject.h"

#include <algorithm>

#include "common/Time.h"
#include "platform/Register.h"
#include "platform/World.h"

namespace nb {

NB_REGISTER(PhysicsObject, Component) {
    t.Requires<Rigidbody2D, Collider2D>();
    using P = PhysicsObject;
    t.Field("m_gravityModifier", &P::m_gravityModifier);
    t.Field("m_minGroundJumpY", &P::m_minGroundJumpY);
    t.Field("m_maxGroundSlopeY", &P::m_maxGroundSlopeY);
    t.Field("m_minGroundSlopeY", &P::m_minGroundSlopeY);
    t.Field("m_velocity", &P::m_velocity);
    t.Field("m_isGrounded", &P::m_isGrounded);
    t.Field("m_isGroundedTrueTime", &P::m_isGroundedTrueTime);
    t.Field("m_groundNormal", &P::m_groundNormal);
    t.Field("m_isSliding", &P::m_isSliding);
    t.Field("m_slideDir", &P::m_slideDir);
    t.Field("m_targetVelocity", &P::m_targetVelocity);
}

void PhysicsObject::Awake() {
    m_body2d = GetComponent<Rigidbody2D>();
    collider_ = GetComponent<Collider2D>();
    m_hitObjects2d.reserve(kMaxHits);
}

void PhysicsObject::Start() {
    m_contactFilter.useTriggers = false;
    m_contactFilter.layerMask = gameObject()->world().physics().CollisionMask(gameObject()->layer);
    m_contactFilter.useLayerMask = true;
}

void PhysicsObject::Update() {
    m_targetVelocity = {0, 0};
    CalculateVelocity();
}

void PhysicsObject::FixedUpdate() {
    const float dt = Time::fixedDeltaTime;
    const Vec2 gravity = gameObject()->world().physics().gravity();
    m_velocity += Vec2{0, m_gravityModifier * gravity.y} * dt;
    m_velocity.x = m_targetVelocity.x;
    m_isGrounded = false;

    // Taken once, before the sweeps, so velocity lost to a hit in the first one does not change
    // this step's vertical move.
    const Vec2 d = m_velocity * dt;
    // The ground normal turned clockwise by 90 degrees. Its x is stored as 0, so (0, 0.8) gives
    // (0.8, 0), a level move of 0.8 times d.x.
    const Vec2 along{m_groundNormal.y, -m_groundNormal.x};
    Movement(along * d.x, false);
    Movement(Vec2{0, 1} * d.y, true);
}

void PhysicsObject::Movement(Vec2 move, bool yMovement) {
    float distance = move.Length();
    // A move too short to sweep is not made either: unswept, it could creep into what the
    // shell keeps the body from.
    if (distance <= MIN_MOVE_DISTANCE) return;
    const LayerMask mask =
        m_contactFilter.useLayerMask ? m_contactFilter.layerMask : LayerMask::All();
    const int n = gameObject()->world().physics().Cast(
        *collider_, move, distance + MIN_CAST_DISTANCE, mask, m_raycastHits2d.data(), kMaxHits);
    m_hitObjects2d.clear();
    for (int i = 0; i < n; ++i) {
        const RaycastHit2D& hit = m_raycastHits2d[i];
        m_hitObjects2d.push_back(hit);
        const Vec2 normal = hit.normal;
        if (normal.y > m_minGroundJumpY) {
            m_isGrounded = true;
            // Only the vertical sweep dates the contact and stores its normal; the sideways one
            // merely marks the body grounded.
            if (yMovement) {
                m_isGroundedTrueTime = Time::timeSinceLevelLoad;
                m_groundNormal = {0, normal.y};
            }
        }
        if (normal.x == 0) m_isSliding = false;
        if (m_minGroundSlopeY < normal.y && normal.y < m_maxGroundSlopeY) {
            // A slide does not start while heading uphill: a normal of (-0.6, 0.8) means the slope
            // falls to the left, so moving right leaves the slide state alone.
            const float heading = m_velocity.Normalized().x;
            if (normal.x < 0 && heading <= 0) {
                m_isSliding = true;
                m_slideDir = {-1, 0};
            } else if (normal.x > 0 && heading >= 0) {
                m_isSliding = true;
                m_slideDir = {1, 0};
            }
        }
        const float projection = Dot(m_velocity, normal);
        // Removes just the part heading into the surface: (3, -4) against a normal of (0, 1) has
        // projection -4 and becomes (3, 0).
        if (projection < 0) m_velocity -= normal * projection;
        // The cast reached further by this same margin, so the body stops short of the surface; a
        // hit nearer than the margin makes the distance negative and backs the body off.
        distance = std::min(distance, hit.distance - MIN_CAST_DISTANCE);
    }
    m_body2d->SetPosition(m_body2d->position() + move.Normalized() * distance);
}

}  // namespace nb
