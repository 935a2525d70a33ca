#include "level/ExitWipe.h"

#include "level/GameInfo.h"
#include "platform/World.h"

namespace nb {
namespace {
constexpr int kResultsScene = 2;
}

NB_REGISTER(ExitWipe, Component) {
    t.Field("gameInfo", &ExitWipe::gameInfo);
    t.Op("ExitWipeFinished", &ExitWipe::ExitWipeFinished);
}

void ExitWipe::ExitWipeFinished() { gameObject()->world().LoadScene(kResultsScene); }

}  // namespace nb
