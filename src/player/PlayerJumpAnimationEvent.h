#pragma once
// Lets the jump clip's event on the sprite object reach the hero's sounds.
#include "platform/Reflect.h"

namespace nb {

class PlayerSoundEffects;

class PlayerJumpAnimationEvent : public Component {
    NB_COMPONENT(PlayerJumpAnimationEvent)
public:
    Ref<PlayerSoundEffects> playerSoundEffects;

    void PlayJumpSound();
};

}  // namespace nb
