#pragma once
// The figure of a found baby tooth. It holds the hero still, hops for joy (each hop is one
// "collected" animation, whose end calls FinishedCollected), then runs off; once it is out of
// sight the count is shown, the hero is released and the figure goes off.
#include "common/Vec.h"
#include "platform/Reflect.h"
#include "platform/Types.h"

namespace nb {

class Animator;
class AudioClip;
class AudioSource;
class ParticleSystem;
class PlatformPlayerController;
class PlayerBabyTeethPickedUp;
class PlayerMobileInput;
class PlayerState;
class Rigidbody2D;
class SpriteRenderer;

class BabyTeethCollected : public Component {
    NB_COMPONENT(BabyTeethCollected)
public:
    // Tuning (set in prefabs)
    /// +1 runs right, -1 left.
    float direction = 1;
    /// Run force: (1 + k) x speed pushes it each 60th of a second, k 2 on slopes and in the
    /// air, else 1.
    float speed = 8;
    /// What counts as ground under the running tooth.
    LayerMask groundLayer;
    /// At the touch and at the end of each hop.
    AudioClip* collectedClip = nullptr;
    float collectedVolume = 1;
    float collectedPitch = 1;
    /// When the tooth has left the screen.
    AudioClip* contactClip = nullptr;
    float contactVolume = 1;
    float contactPitch = 1;
    /// Hops after the first one.
    int jumpTotal = 2;
    /// Sparkles at the end of each hop.
    int particleCount = 5;
    /// Seconds: a run longer than this counts as out of sight, so that a tooth caught behind
    /// scenery cannot hold the hero for ever.
    float maxRunTime = 10;

    // Parts (set in prefabs)
    /// The run ends when no camera sees it; mirrored for a run to the right.
    Ref<SpriteRenderer> spriteRenderer;
    /// Triggers "collected" (one hop) and "run".
    Ref<Animator> animator;
    Ref<Rigidbody2D> rb2d;
    Ref<ParticleSystem> babyTeethParticleSystem;
    /// The hero, held still from the touch until the run is over.
    Ref<PlayerMobileInput> playerMobileInput;
    Ref<PlatformPlayerController> playerController;
    Ref<Rigidbody2D> playerRb2d;
    Ref<PlayerState> playerState;
    Ref<PlayerBabyTeethPickedUp> playerBabyTeethPickedUp;
    /// Lives outside the figure, so that the last sound plays on when the figure goes off.
    Ref<AudioSource> babyTeethAudioSource;

    // Run time
    float currentCollectedPitch = 0;
    /// Hops finished so far.
    int collectedCount = 0;

    /// The touch: holds the hero and starts the first hop.
    void PlayerContact();
    /// Hop animation events: Collected does nothing; FinishedCollected ends a hop.
    void Collected() {}
    void FinishedCollected();

private:
    /// Runs until out of sight (or maxRunTime), then lets the hero go.
    Routine Running();
    void Sparkle(int count);
};

}  // namespace nb
