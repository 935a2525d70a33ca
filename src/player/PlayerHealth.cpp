/*
 * Registers the hero's health count as a data field named "health".
 */
#include "player/PlayerHealth.h"

#include "platform/Register.h"

namespace nb {

NB_REGISTER(PlayerHealth, Component) { t.Field("health", &PlayerHealth::health); }

}  // namespace nb
