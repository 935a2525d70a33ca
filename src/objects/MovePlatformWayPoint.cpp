/*
 * Mostly plain data that MovingPlatform reads and partly clears; its one action of its own is to
 * become a root object at start.
 */
#include "objects/MovePlatformWayPoint.h"

#include "platform/Register.h"
#include "platform/Transform.h"

namespace nb {

NB_REGISTER(MovePlatformWayPoint, Component) {
    using W = MovePlatformWayPoint;
    t.Field("pauseTime", &W::pauseTime);
    t.Field("waitForplayer", &W::waitForplayer);
    t.Field("oneTimeWait", &W::oneTimeWait);
    t.Field("nextWayPoint", &W::nextWayPoint);
}

void MovePlatformWayPoint::Start() { transform().SetParent(nullptr, true); }

}  // namespace nb
