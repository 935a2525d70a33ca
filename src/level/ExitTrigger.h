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
    /// The overlapping body's position in this physics step and in the one before.
    Vec3 otherPosition;
    Vec3 lastPosition;
    /// Seconds the body has stood still.
    float count = 0;

    // Scene.
    /// The screen wipe; inactive until used.
    GameObject* exitWipe = nullptr;
    /// The portal's animation; gets "Exit".
    Animator* exitAnimator = nullptr;
    /// A sprite mask placed on the hero as it goes in.
    Transform* mask = nullptr;
    /// The hero's own sprite mask, switched off (a hero without one is left as it is).
    SpriteMask* playerMask = nullptr;
    /// The hero's sprite, shown only inside masks from then on.
    SpriteRenderer* playerSpriteRenderer = nullptr;
    /// The HUD, hidden.
    GameObject* UIinfo = nullptr;
    /// Closes the door's price panel.
    GameObject* exitInfoShrink = nullptr;
    Rigidbody2D* playerRb2d = nullptr;
    PlayerMobileInput* playerInput = nullptr;
    PlayerState* playerState = nullptr;
    PlatformPlayerController* playerController = nullptr;
    CongratulationsEnemyHit* congratulations = nullptr;
    AudioSource* exitPortalAudioSource = nullptr;
    AudioClip* exitPortal = nullptr;
    float exitPortalVolume = 1;

    void OnTriggerEnter2D(Collider2D* other) override;
    /// Every physics step of the overlap: counts the time the body has not moved.
    void OnTriggerStay2D(Collider2D* other) override;

private:
    /// Runs once: the portal takes the hero and the wipe begins.
    void ExitLevel();
};

}  // namespace nb
