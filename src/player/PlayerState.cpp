/*
 * Other code writes the action and facing into public fields, and Update turns them into a sprite
 * flip and animator bools. Start has to run first, because it fetches the animator, body and sound
 * component that the other methods use without a null check. The animator is touched only when the
 * action to show differs from the one written in the previous frame. ResetState sets both
 * remembered actions to Idle together, so Update then sees no change.
 */
#include "player/PlayerState.h"

#include "platform/Animator.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "player/PlayerJumpDust.h"
#include "player/PlayerRunDust.h"
#include "player/PlayerSoundEffects.h"

namespace nb {
namespace {

// Has to hold every name ParameterOf can return: a name left out would stay true after its action
// ended. "isOnSlope" is only ever cleared here.
constexpr const char* kParameters[] = {"isIdle",    "isJumping", "isAttacking", "isRecovering",
                                       "isRunning", "isHurt",    "isFalling",   "isOnSlope"};

// Update replaces both slope actions before it asks for a name, so neither of them passes the null
// on to SetBool.
const char* ParameterOf(PlayerAction action) {
    switch (action) {
        case PlayerAction::Idle:
            return "isIdle";
        case PlayerAction::Jump:
            return "isJumping";
        case PlayerAction::Attack:
            return "isAttacking";
        case PlayerAction::Running:
            return "isRunning";
        case PlayerAction::Falling:
            return "isFalling";
        case PlayerAction::Recover:
            return "isRecovering";
        case PlayerAction::Hurt:
            return "isHurt";
        default:
            return nullptr;  // slopes are shown as running or idle
    }
}

}  // namespace

NB_REGISTER(PlayerState, Component) {
    t.Requires<Rigidbody2D, PlayerSoundEffects>();
    // Start takes the animator from GetChild(1), the second child, so the object needs at least
    // two.
    t.Children(2);
    t.Field("playerDirection", &PlayerState::playerDirection);
    t.Field("playerAction", &PlayerState::playerAction);
    t.Field("sprite", &PlayerState::sprite);
    t.Field("playerJumpDust", &PlayerState::playerJumpDust);
    t.Field("playerRunDust", &PlayerState::playerRunDust);
    t.Field("animationController", &PlayerState::animationController);
    t.Field("rb2d", &PlayerState::rb2d);
    t.Field("lastPlayerActon", &PlayerState::lastPlayerActon);
    t.Field("swapedFromState", &PlayerState::swapedFromState);
    t.Field("tempPlayerAction", &PlayerState::tempPlayerAction);
    t.Field("playerSoundEffects", &PlayerState::playerSoundEffects);
    t.Op("ResetState", &PlayerState::ResetState);
    t.Op("SetIdleAnimation", &PlayerState::SetIdleAnimation);
    t.Op("ResetAnimations", &PlayerState::ResetAnimations);
    t.Op("PlayerJumpParticles", &PlayerState::PlayerJumpParticles);
    t.Op("PlayerRunParticles", &PlayerState::PlayerRunParticles);
    t.Op("PlayerLandedThisFrame", &PlayerState::PlayerLandedThisFrame);
}

void PlayerState::Start() {
    animationController = transform().GetChild(1)->gameObject()->GetComponent<Animator>();
    rb2d = GetComponent<Rigidbody2D>();
    playerSoundEffects = GetComponent<PlayerSoundEffects>();
}

void PlayerState::Update() {
    // Any other direction leaves flipX alone, so the hero keeps facing the way he last did.
    if (playerDirection == PlayerDirection::Right) sprite->flipX = false;
    if (playerDirection == PlayerDirection::Left) sprite->flipX = true;

    // The slope is translated in a copy, so playerAction stays as written. Sliding with a sideways
    // speed of -3 shows as Running, with 0 as Idle.
    tempPlayerAction = playerAction;
    if (tempPlayerAction == PlayerAction::SlidingDownSlope ||
        tempPlayerAction == PlayerAction::ClimbingUpSlope)
        tempPlayerAction = rb2d->velocity().x != 0 ? PlayerAction::Running : PlayerAction::Idle;

    if (tempPlayerAction != lastPlayerActon) {
        // Only the shown action changes. playerAction stays Jump and is remembered as Jump, so the
        // next frame finds no difference and the falling animation holds until the action changes.
        if (lastPlayerActon == PlayerAction::Hurt && tempPlayerAction == PlayerAction::Jump)
            tempPlayerAction = PlayerAction::Falling;
        ResetAnimations();
        animationController->SetBool(ParameterOf(tempPlayerAction), true);
    }
    // The action as written, not as shown: while sliding the bools are re-set every frame.
    lastPlayerActon = playerAction;
}

// Leaves every bool false, "isIdle" included. If the action stays Idle, the next Update sets
// nothing, and SetIdleAnimation is the call that raises it.
void PlayerState::ResetState() {
    ResetAnimations();
    // Has to come before the next line, which overwrites the action being tested.
    if (playerAction == PlayerAction::Attack) animationController->SetTrigger("reset");
    playerAction = lastPlayerActon = swapedFromState = PlayerAction::Idle;
}

void PlayerState::SetIdleAnimation() { animationController->SetBool("isIdle", true); }

void PlayerState::ResetAnimations() {
    for (const char* p : kParameters) animationController->SetBool(p, false);
}

void PlayerState::PlayerJumpParticles() {
    playerJumpDust->PlayJumpDust(transform().position(), sprite->transform().up());
}

void PlayerState::PlayerRunParticles() {
    playerRunDust->MakeRunDust(transform().position(), Vec3(sprite->transform().up(), 0));
}

void PlayerState::PlayerLandedThisFrame() { playerSoundEffects->Landed(); }

}  // namespace nb
