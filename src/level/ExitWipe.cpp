/*
 * Ends the level when the wipe animation's event arrives, loading the results scene through the
 * world its object belongs to.
 */
#include "level/ExitWipe.h"

#include "common/SceneIndex.h"
#include "level/GameInfo.h"
#include "platform/Register.h"
#include "platform/World.h"

namespace nb {
NB_REGISTER(ExitWipe, Component) {
    t.Field("gameInfo", &ExitWipe::gameInfo);
    t.Op("ExitWipeFinished", &ExitWipe::ExitWipeFinished);
}

void ExitWipe::ExitWipeFinished() { gameObject()->world().LoadScene(SceneIndex::kResults); }

}  // namespace nb
