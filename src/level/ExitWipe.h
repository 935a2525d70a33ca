#pragma once
// The screen wipe after the hero has gone through the portal; its animation ends the level.
#include "platform/Reflect.h"

namespace nb {

class GameInfo;

class ExitWipe : public Component {
    NB_COMPONENT(ExitWipe)
public:
    /// The level's tally; it survives into the results scene by itself.
    Ref<GameInfo> gameInfo;

    /// Event at the end of the wipe animation: loads the results scene.
    void ExitWipeFinished();
};

}  // namespace nb
