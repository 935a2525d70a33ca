#pragma once
// A trigger area past the water: from here on the hero's safe spot no longer rides on the
// boat.
#include "platform/Reflect.h"

namespace nb {

class PlayerSpikeDeath;

class DisableBoatSpawn : public Component {
    NB_COMPONENT(DisableBoatSpawn)
public:
    Ref<PlayerSpikeDeath> playerSpikeDeath;

    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace nb
