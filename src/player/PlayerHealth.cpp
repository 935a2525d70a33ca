#include "player/PlayerHealth.h"

namespace nb {

NB_REGISTER(PlayerHealth, Component) { t.Field("health", &PlayerHealth::health); }

}  // namespace nb
