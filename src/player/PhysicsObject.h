#pragma once
// A self-contained kinematic body: it integrates gravity itself, sweeps its collider along
// the wanted move, stops 0.01 short of what it hits, slides along surfaces and records
// whether it stands on ground. A derived component says how fast it wants to go sideways
// each frame (CalculateVelocity). Horizontal moves follow the last ground's normal, so a body
// that has never stood on ground does not move sideways.
#include <array>
#include <vector>

#include "common/Vec.h"
#include "platform/Physics.h"
#include "platform/Reflect.h"

namespace nb {

/// Which colliders a sweep reports.
struct ContactFilter2D {
    bool useTriggers = false;
    bool useLayerMask = false;
    LayerMask layerMask;
};

class PhysicsObject : public Component {
    NB_COMPONENT(PhysicsObject)
public:
    /// A move shorter than this (world units) is not swept.
    static constexpr float MIN_MOVE_DISTANCE = 0.001f;
    /// The shell added to every sweep and taken off every hit.
    static constexpr float MIN_CAST_DISTANCE = 0.01f;
    static constexpr int kMaxHits = 16;

    // Tuning (set in prefabs)
    /// Factor on the world's gravity.
    float m_gravityModifier = 1;
    /// A hit whose normal has y above this counts as ground.
    float m_minGroundJumpY = 0.65f;
    /// A slide starts on a hit whose normal y lies strictly between these two (the defaults
    /// leave the band empty).
    float m_maxGroundSlopeY = 0.65f;
    float m_minGroundSlopeY = 0.65f;

    // Run time
    Ref<Rigidbody2D> m_body2d;
    Vec2 m_velocity;
    ContactFilter2D m_contactFilter;
    std::array<RaycastHit2D, kMaxHits> m_raycastHits2d{};
    std::vector<RaycastHit2D> m_hitObjects2d;
    bool m_isGrounded = false;
    /// Level time at which the vertical sweep last found ground.
    float m_isGroundedTrueTime = 0;
    /// The last ground's normal as the vertical sweep saw it: x is always 0.
    Vec2 m_groundNormal;
    bool m_isSliding = false;
    /// (-1, 0) or (1, 0).
    Vec2 m_slideDir;
    /// The sideways speed wanted this frame (only x is used).
    Vec2 m_targetVelocity;

    /// Called once a frame after m_targetVelocity was cleared; writes it.
    virtual void CalculateVelocity() {}
    /// Sweeps and moves the body by `move` (world units); `yMovement` for the vertical part.
    void Movement(Vec2 move, bool yMovement);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    Ref<Collider2D> collider_;
};

}  // namespace nb
