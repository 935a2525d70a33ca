#pragma once
// The flying saucer: it bobs at its post and keeps watch. A hero within 8 units in plain view
// switches it on, and it chases the hero through the air, steering smoothly and climbing or
// diving around platforms in its way. It flies home when it touches something, when the hero
// is hurt or hidden, or when a wall blocks its view at one of its regular checks.
#include <vector>

#include "common/Vec.h"
#include "platform/Reflect.h"
#include "platform/Routine.h"
#include "platform/Types.h"

namespace nb {

class AudioClip;
class AudioSource;
class Collider2D;
class PlayerInvinceble;
class SpriteRenderer;

class FlyingSaucerMover : public Component {
    NB_COMPONENT(FlyingSaucerMover)
public:
    // Tuning (set in prefabs)
    /// Seconds each rise and each dip of the bobbing lasts.
    float idleMoveAmount = 0;
    /// Units per second of the bobbing.
    float idleSpeed = 0;
    /// Largest change of velocity per steering step, units/s: a step each physics step while
    /// chasing, each 60th of a second flying home.
    float maxForce = 0;
    float maxSpeed = 0;  ///< units/s
    /// Searched for the hero around the saucer.
    LayerMask layerPlayer;
    /// What can block the view of the hero (the hero's layer included).
    LayerMask layerRaycast;
    /// What the saucer steers around.
    LayerMask layerPlatform;
    AudioClip* flyingSaucerActivationClip = nullptr;
    /// Its bounds' half-size places the platform probes.
    Ref<Collider2D> col2d;
    Ref<AudioSource> flyingSaucerAudioSource;
    /// A hero whose sprite is switched off (dead, respawning) is not chased.
    Ref<SpriteRenderer> playerSpriteRenderer;
    Ref<PlayerInvinceble> playerInvincble;

    // Run time
    /// Its post: where it stood before its first frame.
    Vec3 startingPosition;
    /// Chasing the hero.
    bool attack = false;
    /// The hero being chased, set when a chase starts.
    Ref<GameObject> player;
    Vec3 velocity;
    /// Slot of the newest entry in smoothvel.
    int index = 0;
    /// The last 10 velocities; the saucer moves at their mean once the ring has filled.
    std::vector<Vec3> smoothvel;
    /// The ring has not been filled once yet.
    bool firstRun = true;
    /// A line-of-sight check is pending.
    bool checkLineOfSight = false;

    void Start() override;
    /// Starts bobbing and watching.
    void OnEnable() override;
    /// Back at the post, not chasing.
    void OnDisable() override;
    /// While chasing: steer, schedule a line-of-sight check, give up on a hurt or hidden hero.
    void FixedUpdate() override;
    /// Touching anything while chasing sends it home.
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    Routine Idle();
    Routine LookForPlayer();
    Routine WaitingCheckLineOfSight();
    Routine ResetPosition();
    /// One steering step toward `target`, smoothed, moving the saucer over `dt` seconds.
    void Steering(Vec3 target, float dt);
    /// Turns the velocity into a climb or dive when a platform is in the way; true if so.
    bool PlatformCheck();
    /// Within a unit of its post.
    bool AtPost() const;
    void CheckLineOfSight();
    void ChasePlayerCheck();
    /// Ends the chase at once and flies home.
    void GiveUpChase();
    void StartWatching();

    // Only one bobbing loop: a loop still running when a chase ended at a line-of-sight
    // check would otherwise add to the one started back at the post.
    RoutineId idleRoutine_;
};

}  // namespace nb
