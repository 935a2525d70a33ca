#pragma once
// The puff of dust under the feet at take-off: an animated sprite that sticks to the ground
// it was made on. Each jump's puff is mirrored relative to the last one.
#include "common/Vec.h"
#include "platform/Reflect.h"
#include "platform/Types.h"

namespace nb {

class Animator;
class SpriteRenderer;

class PlayerJumpDust : public Component {
    NB_COMPONENT(PlayerJumpDust)
public:
    // Tuning (set in prefabs)
    /// Units from the hero's position to the dust.
    Vec3 offset;
    /// Ground layers the dust sticks to.
    LayerMask layer;

    // Parts (set in prefabs)
    Ref<Animator> animator;
    Ref<SpriteRenderer> spriteRender;

    // Run time
    bool playingDust = false;

    /// Shows the dust at position + offset, pointing along `up`, parented to the ground below.
    void PlayJumpDust(Vec3 position, Vec2 up);
    /// Called by an event at the end of the dust animation.
    void Stop();
};

}  // namespace nb
