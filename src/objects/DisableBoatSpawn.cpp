/*
 * Clears `boatLevel` on the linked PlayerSpikeDeath when a collider enters, whichever it is.
 */
#include "objects/DisableBoatSpawn.h"

#include "platform/Register.h"
#include "player/PlayerSpikeDeath.h"

namespace nb {

NB_REGISTER(DisableBoatSpawn, Component) {
    t.Field("playerSpikeDeath", &DisableBoatSpawn::playerSpikeDeath);
}

void DisableBoatSpawn::OnTriggerEnter2D(Collider2D*) { playerSpikeDeath->boatLevel = false; }

}  // namespace nb
