#pragma once
// A spell of invincibility after a hurt or a respawn: the hit box is off and the sprite
// blinks. Two sequences run side by side; the flag drops when the first one ends, the hit box
// and the sprite come back only when the second one has ended too.
#include "platform/Reflect.h"

namespace nb {

class Collider2D;
class SpriteRenderer;

class PlayerInvinceble : public Component {
    NB_COMPONENT(PlayerInvinceble)
public:
    // Tuning (set in prefabs)
    /// Seconds the hero stays unhurtable after a hit.
    float invincebleTime = 0;
    /// Seconds each blink of the sprite lasts.
    float flashTime = 0;

    // Parts (set in prefabs)
    /// The hero's sprite renderer (scene).
    Ref<SpriteRenderer> spriteRendered;
    /// The hero's hit box collider (scene).
    Ref<Collider2D> collider2d;

    // Run time
    bool isInvinceble = false;
    /// How many of the two sequences have ended since the last start.
    int count = 0;

    /// Hit box off, sprite hidden, and both sequences started afresh.
    void StartPlayerInvinceble();
    /// Vulnerable at once: sprite shown, hit box on, flag cleared. The sequences go on and
    /// still switch the hit box on when they end.
    void StopInvinceable();
    void DisableCollider();
    /// Called as each sequence ends.
    void ResetInvineble();

private:
    Routine Guard();
    Routine Blink();
};

}  // namespace nb
