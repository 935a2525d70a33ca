#pragma once
// A walking lollipop: heads for the hero along the ground, stops at ledges and walls, and
// when the hero comes within reach at about its height it stands and plays an attack whose
// head charges and pops.
#include <array>

#include "common/Vec.h"
#include "platform/Physics.h"
#include "platform/Reflect.h"
#include "platform/Types.h"

namespace nb {

class Animator;
class AudioClip;
class AudioSource;
class ParticleSystem;

class Lollipop : public Component {
    NB_COMPONENT(Lollipop)
public:
    // Tuning (set in prefabs)
    LayerMask platformLayer;
    float maxMoveSpeed = 1;  ///< units/s
    float maxMoveForce = 1;  ///< units/s², added every physics step
    /// Horizontal reach of the attack, units.
    float maxDistance = 1;
    AudioClip* lollipopHeadPopClip = nullptr;
    AudioClip* lollipopHeadCharging = nullptr;

    // Parts (set in prefabs)
    Ref<Animator> animator;
    Ref<ParticleSystem> lollipopHeadParticleSystem;
    Ref<AudioSource> lollipopAudioSource;
    /// The half-size of its bounds places the probes.
    Ref<Collider2D> colliderBody;
    /// Where the pop burst is shown.
    Ref<Transform> spawnPoint;
    Ref<Transform> player;

    // Run time
    Ref<Rigidbody2D> rb2d;
    /// Bottom-left, bottom-right, bottom-middle, left, right.
    std::array<RaycastHit2D, 5> hits{};
    Vec2 bottomLeft, bottomRight, bottomMiddle, left, right;
    bool isMoveingRight = false;
    /// Acceleration added every physics step.
    Vec2 forceToAdd;
    bool firstTimeActive = true;
    bool beenKilled = false;
    /// A ledge or a wall stops it in this frame.
    bool foundEdge = false;
    bool foundWall = false;
    /// Set and cleared together while an attack runs: no walking force, no decisions.
    bool attacking = false;
    bool doingAttack = false;
    /// The artwork faces left; facing right mirrors it.
    Vec3 leftScale{1, 1, 1};
    Vec3 rightScale{-1, 1, 1};
    /// Side of the last ledge whose outer probe found no ground (-1 left, 1 right).
    Vec3 edgeDirection{0, 0, 0};

    void BeenKilled() { beenKilled = true; }
    /// Attack clip events (through LollipopAnimator).
    void Charging();
    void Pop();
    void FinishedAttack();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    Routine Wait();
    void WalkingStep();
    bool HeroToTheLeft() const;
};

}  // namespace nb
