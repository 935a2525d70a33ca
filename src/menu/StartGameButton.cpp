/*
 * Registers StartGame as an operation that loads the scene numbered `sceneToLoad`, by default the
 * world map.
 */
#include "menu/StartGameButton.h"

#include "platform/World.h"

namespace nb {

NB_REGISTER(StartGameButton, Component) {
    t.Field("sceneToLoad", &StartGameButton::sceneToLoad);
    t.Op("StartGame", &StartGameButton::StartGame);
}

void StartGameButton::StartGame() { gameObject()->world().LoadScene(sceneToLoad); }

}  // namespace nb
