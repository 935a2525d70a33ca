#pragma once
// What the two hazards that take the hero out of play share: spikes and blades
// (PlayerSpikeDeath) and the colliders below a level (PlayerOutOfBounds). Each keeps the last
// safe spot, freezes and hides the hero on a death, takes a point and either brings the hero
// back there or bursts it for good.
#include "common/Vec.h"
#include "platform/Reflect.h"

namespace nb {

class CameraMove;
class Collider2D;
class ParticleSystem;
class PlatformCollisionDectection;
class PlatformPlayerController;
class PlayerAttackState;
class PlayerDamaged;
class PlayerInvinceble;
class PlayerMobileInput;
class PlayerSoundEffects;
class PlayerState;
class Rigidbody2D;
class SpriteRenderer;

class PlayerHazard : public Component {
    NB_COMPONENT(PlayerHazard)
public:
    // Parts (set in prefabs)
    /// The camera rig, left where it is while the hero is away.
    Ref<CameraMove> cameraMove;
    Ref<SpriteRenderer> spriteRenderer;
    /// The burst; lives outside the hero, which is hidden or off while it plays.
    Ref<ParticleSystem> playerSpikeParticles;
    Ref<Collider2D> playerHitBox;
    Ref<PlayerInvinceble> playerInvinceble;

    // Run time
    /// Taken before the first frame from this object or its parents (the hero).
    Ref<PlatformCollisionDectection> platformCollisonDectection;
    Ref<PlayerState> playerState;
    Ref<PlayerAttackState> playerAttackState;
    Ref<PlatformPlayerController> playerController;
    Ref<PlayerMobileInput> playerInput;
    Ref<Rigidbody2D> rb2d;
    Ref<PlayerDamaged> playerDamaged;
    Ref<PlayerSoundEffects> playerSoundEffects;
    /// The last safe spot.
    Vec3 respawnPoint;
    /// The safe spot may be updated (false while a death is pending).
    bool getRespawnPoint = false;
    /// Where the hero was when the hazard struck.
    Vec3 impactPoint;
    /// A death is being handled.
    bool isHandled = false;

    void Start() override;

protected:
    PlayerHazard() = default;

    /// After either respawn the body falls as it does in the levels, whatever it did before.
    static constexpr float kRespawnGravityScale = 6.25f;

    /// The hero's object (the one with the body).
    Transform& hero() const;
    /// The explosion sound and 40 particles `height` above the hero.
    void Explode(float height);
    /// Puts the burst emitter `height` above the hero (below when negative) and emits `count`.
    void Burst(float height, int count);
    /// A death has begun: the spot is remembered and the rig is left behind.
    void MarkHandled();
    /// Takes the point. Returns false when it was the last one: the hero has burst for good.
    bool TakeHit(float explodeHeight);
};

}  // namespace nb
