/*
 * Asks before quitting, with the world's pause state as the only record of whether the question is
 * open. Ask pauses and shows it, Cancel resumes and hides it, and Quit passes a request to the
 * input.
 */
#include "menu/QuitConfirm.h"

#include "platform/Input.h"
#include "platform/Register.h"
#include "platform/World.h"

namespace nb {

NB_REGISTER(QuitConfirm, Component) {
    t.Field("question", &QuitConfirm::question);
    t.Op("Ask", &QuitConfirm::Ask);
    t.Op("Quit", &QuitConfirm::Quit);
    t.Op("Cancel", &QuitConfirm::Cancel);
}

void QuitConfirm::Start() {
    if (question) question->SetActive(false);
}

void QuitConfirm::Update() {
    const Input& input = gameObject()->world().input();
    if (!input.GetKeyDown("escape") && !input.GetKeyDown("pad_back")) return;
    // The same key opens and closes: a press while paused counts as NO.
    if (gameObject()->world().paused())
        Cancel();
    else
        Ask();
}

void QuitConfirm::Ask() {
    World& world = gameObject()->world();
    if (world.paused()) return;
    world.Pause(gameObject());
    if (question) question->SetActive(true);
}

void QuitConfirm::Quit() { gameObject()->world().input().RequestQuit(); }

void QuitConfirm::Cancel() {
    gameObject()->world().Resume();
    if (question) question->SetActive(false);
}

}  // namespace nb
