#pragma once
// A stop on a moving platform's route: a small trigger area the platform runs into. Placed
// inside the platform's object in a scene, it lets go of it at start so it stays put.
#include "platform/Reflect.h"

namespace nb {

class MovePlatformWayPoint : public Component {
    NB_COMPONENT(MovePlatformWayPoint)
public:
    // Tuning (set in prefabs)
    /// Seconds of pause a platform takes on reaching the waypoint before this one (0 = none).
    float pauseTime = 0;
    /// After the pause, wait until the hero has stood on the platform for more than 0.5 s.
    bool waitForplayer = false;
    /// The wait for the hero happens once; then both flags are cleared.
    bool oneTimeWait = false;

    // Parts (set in prefabs)
    /// Where to head after this one; null ends the journey here.
    Ref<MovePlatformWayPoint> nextWayPoint;

    void Start() override;
};

}  // namespace nb
