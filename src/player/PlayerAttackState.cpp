#include "player/PlayerAttackState.h"

#include "objects/camera/CameraShake.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "player/PlatformCollisionDectection.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerSoundEffects.h"
#include "player/PlayerState.h"

namespace nb {

NB_REGISTER(PlayerAttackState, Component) {
    using A = PlayerAttackState;
    t.Field("rb2d", &A::rb2d);
    t.Field("playerController", &A::playerController);
    t.Field("platformCollisionDectection", &A::platformCollisionDectection);
    t.Field("playerState", &A::playerState);
    t.Field("cameraShake", &A::cameraShake);
    t.Field("playerSoundEffects", &A::playerSoundEffects);
    t.Field("playerHitBox", &A::playerHitBox);
    t.Field("playerAttackCollider", &A::playerAttackCollider);
    t.Field("playerGroudSmashParticles", &A::playerGroudSmashParticles);
    t.Field("gravityScale", &A::gravityScale);
    t.Field("forceToAdd", &A::forceToAdd);
    t.Field("hangTime", &A::hangTime);
    t.Field("maxFallSpeed", &A::maxFallSpeed);
    t.Field("fallForce", &A::fallForce);
    t.Field("recoverTime", &A::recoverTime);
    t.Field("flipTime", &A::flipTime);
    t.Field("groundSmashParticleOffset", &A::groundSmashParticleOffset);
}

void PlayerAttackState::OnEnable() {
    gravityScale = rb2d->GetGravityScale();
    forceToAdd = 0;
}

// The dive comes with the attack work; until then the hero just keeps falling. Control goes
// back from this update, not from being switched on, because the controller switches itself
// off right after switching this on.
void PlayerAttackState::Update() {
    playerController->SetEnabled(true);
    playerState->playerAction = PlayerAction::Falling;
    SetEnabled(false);
}

}  // namespace nb
