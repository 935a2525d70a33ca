#pragma once
// A switch block. Bumped from below, hit by the attacking hero from any side, or struck by a
// gumball, it flips the level-wide switch: the "on" and "off" block layers trade places and
// every switch block of the scene shows the new picture. The hit animation calls DoSwitch
// midway and FinishedMove / FinishedMoveDown at its end.
//
// The state and the registry outlive a scene. The state belongs to the scene load it was set
// in: the first switch block to come on in a new load (a retry included) starts it off, and
// a block that comes on later in the same load joins in with the state as it is.
#include <vector>

#include "platform/Reflect.h"
#include "platform/Routine.h"

namespace nb {

class Animator;
class AudioClip;
class AudioSource;
class Collider2D;
class PlayerState;
class Sprite;
class SpriteRenderer;
class SwitchBlockGumballTrigger;

class SwitchBlock : public Component {
    NB_COMPONENT(SwitchBlock)
public:
    // Tuning (set in prefabs)
    Sprite* switchOnSprite = nullptr;
    Sprite* switchOffSprite = nullptr;
    AudioClip* switchChangeClip = nullptr;

    // Parts (set in prefabs)
    Ref<SpriteRenderer> spriterenderer;
    /// The trigger in which the hero hits the switch.
    Ref<Collider2D> switchHitCollider;
    /// Triggers "Move" (a bump or a gumball) and "MoveDown" (an attack).
    Ref<Animator> switchAnimator;
    /// The blocks that stand while the switch is off, and those that stand while it is on.
    Ref<GameObject> offTileMap;
    Ref<GameObject> onTileMap;
    Ref<PlayerState> playerState;
    Ref<AudioSource> switchBlockAudioSource;
    Ref<SwitchBlockGumballTrigger> gumballTrigger;

    // Run time
    /// The level-wide switch state.
    static inline bool switchOn = false;
    /// The switch blocks that are on in the current scene, in the order they came on.
    static inline std::vector<Ref<SwitchBlock>> switches;

    /// A gumball struck the switch: a hit as by a bump.
    void GumballShot();
    /// Applies the state: every registered block's picture, and this block's two layers.
    void DoSwitch();
    /// End of "Move": ready again at once.
    void FinishedMove();
    /// End of "MoveDown": the gumball sensor at once, the hit area 0.5 s later.
    void FinishedMoveDown();

    /// Joins the registry (starting the state afresh in a new scene load) and shows the
    /// picture and the layers of the state as it is: a fresh state hides the "on" blocks.
    void OnEnable() override;
    /// Leaves the registry.
    void OnDisable() override;
    /// A bump from below or the attacking hero hits the switch; any other touch does nothing.
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void Hit(const char* animation);
    Routine HitAreaBackLater();
    /// The scene load the state was set in.
    static inline int stateSceneLoad_ = -1;
};

}  // namespace nb
