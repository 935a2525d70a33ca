/*
 * Walks toward the hero and attacks at close range, with decisions in Update and motion in
 * FixedUpdate. WalkingStep leaves its findings in foundEdge, foundWall, edgeDirection and
 * forceToAdd, and FixedUpdate turns them into velocity. An attack sets doingAttack, which suspends
 * the decisions, and attacking, which suspends the pushing, until Wait clears both. Charging, Pop
 * and FinishedAttack are registered operations that add the sounds, the burst and the final turn.
 */
#include "enemies/Lollipop.h"

#include <cmath>

#include "common/Time.h"
#include "enemies/WalkerProbes.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Particles.h"
#include "platform/Register.h"

namespace nb {
namespace {

constexpr float kAttackTime = 3;
constexpr float kAttackHeight = 3;
constexpr float kStandBelowDistance = 1;
constexpr float kWallRay = 1.8f;
constexpr int kPopParticles = 50;

}  // namespace

NB_REGISTER(Lollipop, Component) {
    t.Requires<Rigidbody2D>();
    using L = Lollipop;
    t.Field("animator", &L::animator);
    t.Field("lollipopHeadParticleSystem", &L::lollipopHeadParticleSystem);
    t.Field("lollipopAudioSource", &L::lollipopAudioSource);
    t.Field("lollipopHeadPopClip", &L::lollipopHeadPopClip);
    t.Field("lollipopHeadCharging", &L::lollipopHeadCharging);
    t.Field("colliderBody", &L::colliderBody);
    t.Field("spawnPoint", &L::spawnPoint);
    t.Field("platformLayer", &L::platformLayer);
    t.Field("maxMoveSpeed", &L::maxMoveSpeed);
    t.Field("maxMoveForce", &L::maxMoveForce);
    t.Field("maxDistance", &L::maxDistance);
    t.Field("player", &L::player);
    t.Field("rb2d", &L::rb2d);
    t.Field("bottomLeft", &L::bottomLeft);
    t.Field("bottomRight", &L::bottomRight);
    t.Field("bottomMiddle", &L::bottomMiddle);
    t.Field("left", &L::left);
    t.Field("right", &L::right);
    t.Field("isMoveingRight", &L::isMoveingRight);
    t.Field("forceToAdd", &L::forceToAdd);
    t.Field("firstTimeActive", &L::firstTimeActive);
    t.Field("beenKilled", &L::beenKilled);
    t.Field("foundEdge", &L::foundEdge);
    t.Field("foundWall", &L::foundWall);
    t.Field("attacking", &L::attacking);
    t.Field("doingAttack", &L::doingAttack);
    t.Field("leftScale", &L::leftScale);
    t.Field("rightScale", &L::rightScale);
    t.Field("edgeDirection", &L::edgeDirection);
    t.Op("BeenKilled", &L::BeenKilled);
    t.Op("Charging", &L::Charging);
    t.Op("Pop", &L::Pop);
    t.Op("FinishedAttack", &L::FinishedAttack);
}

void Lollipop::Start() {
    rb2d = GetComponent<Rigidbody2D>();
    isMoveingRight = false;
    hits = {};
}

void Lollipop::OnEnable() {
    if (firstTimeActive) {
        firstTimeActive = false;
        return;
    }
    // Beaten enemies stay beaten when their part of the level comes back.
    if (beenKilled) gameObject()->SetActive(false);
}

void Lollipop::OnDisable() {
    StopAllCoroutines();
    // Pending triggers are cleared first, so that Idle is the only one left set.
    animator->ResetTrigger("Run");
    animator->ResetTrigger("Idle");
    animator->ResetTrigger("Attack");
    animator->SetTrigger("Idle");
    // Wait was stopped above and can no longer clear these; with doingAttack left true, Update
    // would never decide anything again.
    doingAttack = false;
    foundEdge = false;
    foundWall = false;
    attacking = false;
}

// Only the sign of x matters; a hero exactly above or below counts as to the right.
bool Lollipop::HeroToTheLeft() const {
    Vec2 toHero = (player->position() - transform().position()).xy();
    return toHero.Normalized().x < 0;
}

void Lollipop::Update() {
    Vec3 hero = player->position(), self = transform().position();
    float dx = std::fabs(hero.x - self.x), dy = std::fabs(hero.y - self.y);
    if (doingAttack) return;

    // With maxDistance 6, a hero 4 across and 2 up is attacked, one 0.5 across and 5 up is waited
    // for, and one 4 across and 5 up is walked toward. So is a hero farther off than maxDistance.
    if (dx < maxDistance && dy <= kAttackHeight) {
        doingAttack = true;
        attacking = true;
        animator->SetTrigger("Attack");
        StartCoroutine(Wait());
    } else if (dx < maxDistance && dx < kStandBelowDistance) {
        // The hero is straight above or below, out of reach: wait for it.
        animator->SetTrigger("Idle");
        rb2d->SetVelocity({0, 0});
        // FixedUpdate goes on pushing while it waits, so the last walking force must be cleared
        // too.
        forceToAdd = {0, 0};
    } else {
        WalkingStep();
    }
}

void Lollipop::WalkingStep() {
    foundEdge = false;
    foundWall = false;

    // The tests below read hits 0 to 2 as floor and hits 3 and 4 as the walls to the left and
    // right.
    CastWalkerProbes(*this, kWallRay);

    if (HeroToTheLeft()) {
        if (isMoveingRight) {
            // The stop on a turn matters: forceToAdd is chosen again only while velocity.x is 0,
            // so without it the old force would go on pushing the wrong way.
            rb2d->SetVelocity({0, 0});
            transform().SetLocalScale(leftScale);
        }
        isMoveingRight = false;
    } else {
        if (!isMoveingRight) {
            rb2d->SetVelocity({0, 0});
            transform().SetLocalScale(rightScale);
        }
        isMoveingRight = true;
    }

    // A missing or sloped floor under any probe counts as a ledge.
    if (!Approx(hits[0].normal, Vec2::Up()) || !Approx(hits[1].normal, Vec2::Up()) ||
        !Approx(hits[2].normal, Vec2::Up())) {
        rb2d->SetVelocity({0, 0});
        foundEdge = true;
        // -1 means the brink is on the left and 1 on the right; with no floor under either probe
        // the left one wins.
        if (!hits[0])
            edgeDirection = {-1, 0, 0};
        else if (!hits[1])
            edgeDirection = {1, 0, 0};
    }

    // A wall on the left has a normal pointing right, and the other way round. A wall behind is
    // ignored, so it can walk away from one.
    if ((Approx(hits[3].normal, Vec2::Right()) && !isMoveingRight) ||
        (Approx(hits[4].normal, Vec2::Left()) && isMoveingRight)) {
        rb2d->SetVelocity({0, 0});
        foundEdge = true;
        foundWall = true;
    }

    // The exact test for 0 works because the stops above set exactly 0.
    if (rb2d->velocity().x == 0) forceToAdd = {isMoveingRight ? maxMoveForce : -maxMoveForce, 0};

    animator->SetTrigger(foundEdge ? "Idle" : "Run");
}

void Lollipop::FixedUpdate() {
    if (foundEdge) {
        // foundWall is set only for a wall ahead, so it blocks outright, whatever the ledge.
        if (foundWall || attacking) return;
        // At a ledge it only walks away from the brink.
        bool awayFromEdge =
            (edgeDirection.x == 1 && !isMoveingRight) || (edgeDirection.x == -1 && isMoveingRight);
        if (!awayFromEdge) return;
    } else if (attacking) {
        return;
    }
    // A force of 20 with a step of 0.02 seconds adds 0.4 units/s per step. The limit applies to
    // the whole vector, so falling speed counts toward it as well.
    Vec2 v = rb2d->velocity() + forceToAdd * Time::fixedDeltaTime;
    rb2d->SetVelocity(ClampLength(v, maxMoveSpeed));
}

Routine Lollipop::Wait() {
    // Timed from the start of the attack, not by its animation; if the hero is still in range
    // afterwards, the next Update attacks again.
    co_await WaitSeconds{kAttackTime};
    attacking = false;
    doingAttack = false;
}

void Lollipop::Charging() {
    lollipopAudioSource->SetPitch(1);
    lollipopAudioSource->PlayOneShot(lollipopHeadCharging);
}

void Lollipop::Pop() {
    Vec3 at = spawnPoint->position();
    Transform& burst = lollipopHeadParticleSystem->transform();
    // As the emitter keeps its own z, only x and y come from spawnPoint.
    burst.SetPosition({at.x, at.y, burst.position().z});
    lollipopHeadParticleSystem->Emit(kPopParticles);
    lollipopAudioSource->SetPitch(1);
    lollipopAudioSource->PlayOneShot(lollipopHeadPopClip);
}

void Lollipop::FinishedAttack() {
    // Update makes no turns during an attack, so the hero may have changed sides by now. Only the
    // scale changes here; isMoveingRight waits for the next WalkingStep.
    transform().SetLocalScale(HeroToTheLeft() ? leftScale : rightScale);
}

}  // namespace nb
