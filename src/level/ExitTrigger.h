#pragma once
// The open portal. A body that stands still inside it for half a second leaves the level:
// the hero is frozen and masked into the portal, the HUD and the price panel go, the music
// fades, the portal flares and the screen wipe starts (its end loads the results).
#include "common/Vec.h"
#include "platform/Reflect.h"

namespace nb {

class AudioClip;
class AudioSource;
class Animator;
class CongratulationsEnemyHit;
class PlatformPlayerController;
class PlayerMobileInput;
class PlayerState;
class Rigidbody2D;
class SpriteMask;
class SpriteRenderer;

class ExitTrigger : public Component {
    NB_COMPONENT(ExitTrigger)
public:
    // Tuning (set in prefabs)
    AudioClip* exitPortal = nullptr;
    float exitPortalVolume = 1;

    // Parts (set in prefabs)
    /// The screen wipe; inactive until used.
    Ref<GameObject> exitWipe;
    /// The portal's animation; gets "Exit".
    Ref<Animator> exitAnimator;
    /// A sprite mask placed on the hero as it goes in.
    Ref<Transform> mask;
    /// The hero's own sprite mask, switched off (a hero without one is left as it is).
    Ref<SpriteMask> playerMask;
    /// The hero's sprite, shown only inside masks from then on.
    Ref<SpriteRenderer> playerSpriteRenderer;
    /// The HUD, hidden.
    Ref<GameObject> UIinfo;
    /// Closes the door's price panel.
    Ref<GameObject> exitInfoShrink;
    Ref<Rigidbody2D> playerRb2d;
    Ref<PlayerMobileInput> playerInput;
    Ref<PlayerState> playerState;
    Ref<PlatformPlayerController> playerController;
    Ref<CongratulationsEnemyHit> congratulations;
    Ref<AudioSource> exitPortalAudioSource;

    // Run time
    /// The overlapping body's position in this physics step and in the one before.
    Vec3 otherPosition;
    Vec3 lastPosition;
    /// Seconds the body has stood still.
    float count = 0;

    void OnTriggerEnter2D(Collider2D* other) override;
    /// Every physics step of the overlap: counts the time the body has not moved.
    void OnTriggerStay2D(Collider2D* other) override;

private:
    /// Runs once: the portal takes the hero and the wipe begins.
    void ExitLevel();
};

}  // namespace nb
