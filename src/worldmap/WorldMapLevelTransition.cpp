/*
 * StartExitWipe sets off an animation whose end event calls ExitWipeFinished. The static forward
 * flag is the only link between the two, so a button must set it before the wipe ends.
 */
#include "worldmap/WorldMapLevelTransition.h"

#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Register.h"
#include "platform/World.h"
#include "worldmap/WorldMapBackButton.h"
#include "worldmap/WorldMapStartLevel.h"

namespace nb {

NB_REGISTER(WorldMapLevelTransition, Component) {
    t.Op("ExitWipeFinished", &WorldMapLevelTransition::ExitWipeFinished);
}

void WorldMapLevelTransition::ExitWipeFinished() {
    World& world = gameObject()->world();
    if (forward)
        WorldMapStartLevel::LoadLevel(world);
    else
        WorldMapBackButton::LoadMainMenu(world);
}

void StartExitWipe(GameObject* canvas, Animator* exitWipe, AudioSource* source, AudioClip* clip) {
    if (canvas) canvas->SetActive(false);
    if (exitWipe) {
        // Activated first, so that the animator is running when it receives the trigger.
        exitWipe->gameObject()->SetActive(true);
        exitWipe->SetTrigger("Exit");
    }
    if (source && clip) source->PlayOneShot(clip);
}

}  // namespace nb
