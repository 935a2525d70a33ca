#pragma once
// The trigger at the arena's entrance: wakes the boss, holds the hero, fades the music out and
// glides the camera rig off the hero to the arena's framing, then gives control back (the
// final boss's talk does that in its arena) and switches itself off.
#include "common/Vec.h"
#include "platform/Reflect.h"
#include "platform/Routine.h"

namespace nb {

class CameraMove;
class GummyBearBoss;
class PlatformPlayerController;
class PlayerMobileInput;

class GummyBearBossActivator : public Component {
    NB_COMPONENT(GummyBearBossActivator)
public:
    // Tuning (set in prefabs)
    /// Where the rig rests for the fight (world position, units).
    Vec3 cameraPosition;
    /// The final boss's arena: its talk gives control back.
    bool finalBoss = false;

    // Parts (set in prefabs)
    Ref<GummyBearBoss> gummyBearBoss;
    Ref<CameraMove> cameraMove;

    void OnTriggerEnter2D(Collider2D* other) override;

private:
    Routine Wait(PlayerMobileInput* input, PlatformPlayerController* controller);
    bool entered_ = false;
};

}  // namespace nb
