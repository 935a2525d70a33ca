#pragma once
// Lets the attack clip's event on the sprite object reach the hero's sounds.
#include "platform/Reflect.h"

namespace nb {

class PlayerSoundEffects;

class PlayerAttackAnimationEvent : public Component {
    NB_COMPONENT(PlayerAttackAnimationEvent)
public:
    Ref<PlayerSoundEffects> playerSoundEffects;

    void PlayerFallingAttack();
};

}  // namespace nb
