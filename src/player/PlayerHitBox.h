#pragma once
// The hero's hit box: every collider that enters its trigger goes to the hit resolution,
// together with whatever on it (or above it) the attack can hurt.
#include "platform/Reflect.h"

namespace nb {

class PlayerDamaged;

class PlayerHitBox : public Component {
    NB_COMPONENT(PlayerHitBox)
public:
    /// On this object or the nearest parent that has one, taken before the first frame.
    Ref<PlayerDamaged> playerDamaged;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace nb
