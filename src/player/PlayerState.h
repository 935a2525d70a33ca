#pragma once
// The hero's current action and facing. Once per frame it mirrors the sprite for the facing
// and turns the action into exactly one true bool of the hero's animation state machine.
// Also the hub through which the controller reaches the landing sound and the dust.
#include "common/Enums.h"
#include "platform/Reflect.h"

namespace nb {

class Animator;
class PlayerJumpDust;
class PlayerRunDust;
class PlayerSoundEffects;
class Rigidbody2D;
class SpriteRenderer;

class PlayerState : public Component {
    NB_COMPONENT(PlayerState)
public:
    // Parts (set in prefabs)
    Ref<SpriteRenderer> sprite;
    Ref<PlayerJumpDust> playerJumpDust;
    Ref<PlayerRunDust> playerRunDust;

    // Run time
    /// Facing requested this frame.
    PlayerDirection playerDirection = PlayerDirection::Idle;
    PlayerAction playerAction = PlayerAction::Idle;
    Ref<Animator> animationController;
    Ref<Rigidbody2D> rb2d;
    /// playerAction as it was at the end of the previous frame.
    PlayerAction lastPlayerActon = PlayerAction::Idle;
    PlayerAction swapedFromState = PlayerAction::Idle;
    /// The action shown this frame (slopes show as running or idle).
    PlayerAction tempPlayerAction = PlayerAction::Idle;
    Ref<PlayerSoundEffects> playerSoundEffects;

    /// Clears every animation bool; fires "reset" when leaving an attack; action Idle.
    void ResetState();
    void SetIdleAnimation();
    void ResetAnimations();
    void PlayerJumpParticles();
    void PlayerRunParticles();
    void PlayerLandedThisFrame();

    void Start() override;
    void Update() override;
};

}  // namespace nb
