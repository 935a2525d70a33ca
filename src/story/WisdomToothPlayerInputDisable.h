#pragma once
// A trigger area where a lesson begins: whatever enters it stops the hero and takes the
// player's controls until the lesson gives them back.
#include "platform/Reflect.h"

namespace nb {

class PlatformPlayerController;
class PlayerMobileInput;
class PlayerState;
class Rigidbody2D;

class WisdomToothPlayerInputDisable : public Component {
    NB_COMPONENT(WisdomToothPlayerInputDisable)
public:
    // Parts (set in prefabs)
    Ref<PlayerMobileInput> mobileInput;
    Ref<PlatformPlayerController> platformController;
    Ref<PlayerState> playerState;
    Ref<Rigidbody2D> rb2d;

    // Run time
    /// The hero has been stopped here; the lesson clears it when it begins.
    bool hasDisabled = false;

    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace nb
