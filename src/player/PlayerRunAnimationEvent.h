#pragma once
// Lets the run clip's foot-strike events on the sprite object make run dust.
#include "platform/Reflect.h"

namespace nb {

class PlayerSoundEffects;
class PlayerState;

class PlayerRunAnimationEvent : public Component {
    NB_COMPONENT(PlayerRunAnimationEvent)
public:
    Ref<PlayerState> playerState;
    Ref<PlayerSoundEffects> playerSoundEffects;

    void RunEvent();
};

}  // namespace nb
