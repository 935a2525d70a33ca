/*
 * Runs the hero's dive as one coroutine, started each time the component is switched on. The
 * coroutine sets the pace through forceToAdd, and FixedUpdate takes that amount off the vertical
 * speed in each physics step. The ground sensor ends the dive; after the smash and two waits the
 * coroutine switches the controller on and this component off.
 */
#include "player/PlayerAttackState.h"

#include <algorithm>
#include <cmath>

#include "objects/camera/CameraShake.h"
#include "platform/Particles.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "player/PlatformCollisionDectection.h"
#include "player/PlatformPlayerController.h"
#include "player/PlayerInvinceble.h"
#include "player/PlayerSoundEffects.h"
#include "player/PlayerState.h"

namespace nb {
namespace {

constexpr float kShakeTime = 0.15f;
constexpr float kShakeAmount = 0.2f;
constexpr float kShakeRotation = 0.5f;

// 1 to 10 particles, more after a longer time in the air; halves go to the even number.
int SmashParticles(float timeInAir) {
    // The clamp sets the range: 0.05 s in the air counts as 0.1 and gives 1 particle, 3 s counts
    // as 1 and gives 10. A half such as 0.25 s gives 2.5, which rounds to 2.
    return static_cast<int>(std::lrint(10.0f * std::clamp(timeInAir, 0.1f, 1.0f)));
}

}  // namespace

NB_REGISTER(PlayerAttackState, Component) {
    t.Requires<PlayerInvinceble>();
    t.Children(2);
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
    t.Field("playerInvinceble", &A::playerInvinceble);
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
    // Must be read before the coroutine starts, because the hang sets the body's scale to 0 and
    // the dive puts this value back.
    gravityScale = rb2d->GetGravityScale();
    forceToAdd = 0;
    StartCoroutine(Attack());
}

void PlayerAttackState::Start() { playerInvinceble = GetComponent<PlayerInvinceble>(); }

void PlayerAttackState::FixedUpdate() {
    Vec2 velocity = rb2d->velocity() + Vec2{0, -forceToAdd};
    // The cap applies to the length of the whole velocity, so sideways speed shrinks along with
    // the fall. While forceToAdd is 0, during the hang and the recovery, only the cap acts.
    rb2d->SetVelocity(ClampLength(velocity, maxFallSpeed));
}

Routine PlayerAttackState::Attack() {
    PlatformCollisionDectection& d = *platformCollisionDectection;
    Transform& smash = playerGroudSmashParticles->transform();

    // 1. Hang.
    rb2d->SetVelocity({0, 0});
    // Without this, gravity would pull the hero down during the hang although its speed was just
    // zeroed.
    rb2d->SetGravityScale(0);
    playerAttackCollider->SetEnabled(false);
    co_await WaitSeconds{hangTime};

    // 2. Dive.
    rb2d->SetGravityScale(gravityScale);
    forceToAdd = fallForce;

    // 3. The controller is off, so the dive keeps the ground sensor current itself.
    while (!d.isGrounded) {
        // Tested once per frame until it finds ground. A sensor that already reports ground skips
        // the loop, and the smash follows at once.
        d.TestCollisionPoints();
        co_await WaitEndOfFrame{};
    }

    // 4. Impact.
    if (d.isOnSlope) {
        transform().GetChild(1)->SetUp(d.slopeNormal);
        smash.SetUp(d.slopeNormal);
    } else {
        smash.SetUp(Vec2::Up());
    }
    smash.SetPosition(transform().position() + groundSmashParticleOffset);
    playerGroudSmashParticles->Emit(SmashParticles(d.timeSinceGrounded));
    playerAttackCollider->SetEnabled(true);
    playerSoundEffects->HitGroundWithHead();
    cameraShake->DoCameraShake(kShakeTime, kShakeAmount, kShakeRotation);
    forceToAdd = 0;
    rb2d->SetVelocity({0, 0});
    co_await WaitSeconds{recoverTime};

    // 5. Recovery pose.
    playerAttackCollider->SetEnabled(false);
    forceToAdd = 0;
    rb2d->SetVelocity({0, 0});
    playerState->playerAction = PlayerAction::Recover;
    co_await WaitSeconds{flipTime};

    // 6. Control goes back; a hurt during the recovery keeps the hit box off until its
    // invincibility ends.
    forceToAdd = 0;
    rb2d->SetVelocity({0, 0});
    playerController->SetEnabled(true);
    if (!playerInvinceble->isInvinceble) playerHitBox->SetEnabled(true);
    // Switching off is what lets the next switch-on run OnEnable and start a new dive. No wait
    // follows, so the two position resets belong to the same frame.
    SetEnabled(false);
    playerHitBox->transform().SetLocalPosition({0, 0, 0});
    playerAttackCollider->transform().SetLocalPosition({0, 0, 0});
}

}  // namespace nb
