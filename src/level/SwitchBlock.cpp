#include "level/SwitchBlock.h"

#include <algorithm>

#include "level/SwitchBlockGumballTrigger.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/World.h"
#include "player/PlayerState.h"

namespace nb {
namespace {

// A touch whose direction from the switch is within about 38 degrees of straight down is a
// bump from below.
constexpr float kBumpBelow = -0.79f;
constexpr float kHitAreaBackAfterSmash = 0.5f;
constexpr size_t kTypicalSwitchCount = 16;

}  // namespace

NB_REGISTER(SwitchBlock, Component) {
    using S = SwitchBlock;
    t.Field("switchOnSprite", &S::switchOnSprite);
    t.Field("switchOffSprite", &S::switchOffSprite);
    t.Field("spriterenderer", &S::spriterenderer);
    t.Field("switchHitCollider", &S::switchHitCollider);
    t.Field("switchAnimator", &S::switchAnimator);
    t.Field("offTileMap", &S::offTileMap);
    t.Field("onTileMap", &S::onTileMap);
    t.Field("playerState", &S::playerState);
    t.Field("switchBlockAudioSource", &S::switchBlockAudioSource);
    t.Field("switchChangeClip", &S::switchChangeClip);
    t.Field("gumballTrigger", &S::gumballTrigger);
    t.Op("GumballShot", &S::GumballShot);
    t.Op("DoSwitch", &S::DoSwitch);
    t.Op("FinishedMove", &S::FinishedMove);
    t.Op("FinishedMoveDown", &S::FinishedMoveDown);
}

void SwitchBlock::OnEnable() {
    // A new scene load (a retry too) starts with the switch off, whatever the last scene
    // left; blocks that come on later in the same load keep the state and its layers agreeing.
    const int load = gameObject()->world().sceneLoads();
    if (load != stateSceneLoad_) {
        stateSceneLoad_ = load;
        switchOn = false;
        switches.clear();
    }
    if (switches.capacity() == 0) switches.reserve(kTypicalSwitchCount);
    switches.push_back(this);
    // It may have been off while the state changed.
    spriterenderer->sprite = switchOn ? switchOnSprite : switchOffSprite;
    onTileMap->SetActive(switchOn);
    offTileMap->SetActive(!switchOn);
}

// Only this block leaves: the others still follow the switch.
void SwitchBlock::OnDisable() { std::erase(switches, this); }

void SwitchBlock::OnTriggerEnter2D(Collider2D* other) {
    // A trigger touching the block's solid box reports here too: while the hit area is off
    // (the switch moving), nothing hits it.
    if (!switchHitCollider->enabled()) return;
    const Vec2 d =
        (other->gameObject()->transform().position() - transform().position()).xy().Normalized();
    if (d.y <= kBumpBelow)
        Hit("Move");
    else if (playerState->playerAction == PlayerAction::Attack)
        Hit("MoveDown");
}

void SwitchBlock::GumballShot() { Hit("Move"); }

void SwitchBlock::Hit(const char* animation) {
    switchOn = !switchOn;
    switchHitCollider->SetEnabled(false);
    gumballTrigger->triggerOn(false);
    switchAnimator->SetTrigger(animation);
    switchBlockAudioSource->SetPitch(1);
    switchBlockAudioSource->PlayOneShot(switchChangeClip);
}

void SwitchBlock::DoSwitch() {
    Sprite* picture = switchOn ? switchOnSprite : switchOffSprite;
    for (SwitchBlock* block : switches) block->spriterenderer->sprite = picture;
    onTileMap->SetActive(switchOn);
    offTileMap->SetActive(!switchOn);
}

void SwitchBlock::FinishedMove() {
    gumballTrigger->triggerOn(true);
    switchHitCollider->SetEnabled(true);
}

void SwitchBlock::FinishedMoveDown() {
    gumballTrigger->triggerOn(true);
    StartCoroutine(HitAreaBackLater());
}

Routine SwitchBlock::HitAreaBackLater() {
    co_await WaitSeconds{kHitAreaBackAfterSmash};
    switchHitCollider->SetEnabled(true);
}

}  // namespace nb
