#pragma once
// Spins a saw blade while it is on screen. The blade's danger is its collider's "Blade" tag,
// not this component.
#include "platform/Reflect.h"

namespace nb {

class SpriteRenderer;

class BladeRotation : public Component {
    NB_COMPONENT(BladeRotation)
public:
    /// Its visibility on screen gates the spinning; off screen the blade keeps its angle.
    Ref<SpriteRenderer> spriteRenderer;

    void Update() override;
};

}  // namespace nb
