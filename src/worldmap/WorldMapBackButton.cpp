/*
 * A press only starts the exit: the scene changes later, when the wipe's end event reaches
 * WorldMapLevelTransition::ExitWipeFinished, which reads the forward flag and calls LoadMainMenu.
 */
#include "worldmap/WorldMapBackButton.h"

#include "common/SceneIndex.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Register.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "worldmap/WorldMapLevelTransition.h"
#include "worldmap/WorldMapNodeVisitor.h"

namespace nb {

NB_REGISTER(WorldMapBackButton, Component) {
    using C = WorldMapBackButton;
    t.Field("enterButton", &C::enterButton);
    t.Field("nodeVisitor", &C::nodeVisitor);
    t.Field("exitWipe", &C::exitWipe);
    t.Field("canvas", &C::canvas);
    t.Field("worldMapAudioSource", &C::worldMapAudioSource);
    t.Field("exitPortalClip", &C::exitPortalClip);
    t.Field("buttonPressed", &C::buttonPressed);
    t.Op("BackButtonPressed", &C::BackButtonPressed);
}

void WorldMapBackButton::BackButtonPressed() {
    if (nodeVisitor) nodeVisitor->SetEnabled(false);
    // The flag is static and outlives the scene, so a true left from before would send the
    // finished wipe into a level.
    WorldMapLevelTransition::forward = false;
    // Keeps a level start from being pressed while the wipe runs.
    if (enterButton) enterButton->interactable = false;
    StartExitWipe(canvas, exitWipe, worldMapAudioSource, exitPortalClip);
}

void WorldMapBackButton::LoadMainMenu(World& world) { world.LoadScene(SceneIndex::kTitle); }

}  // namespace nb
