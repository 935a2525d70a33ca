#include "worldmap/WorldMapStartLevel.h"

#include "common/SceneIndex.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Register.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "worldmap/WorldMapLevelTransition.h"
#include "worldmap/WorldMapNodeVisitor.h"

namespace nb {

NB_REGISTER(WorldMapStartLevel, Component) {
    using C = WorldMapStartLevel;
    t.Field("exitWipe", &C::exitWipe);
    t.Field("canvas", &C::canvas);
    t.Field("worldMapAudioSource", &C::worldMapAudioSource);
    t.Field("exitPortalClip", &C::exitPortalClip);
    t.Field("buttonPressed", &C::buttonPressed);
    t.Field("backButton", &C::backButton);
    t.Field("nodeVisitor", &C::nodeVisitor);
    t.Op("LoadLevelButtonPressed", &C::LoadLevelButtonPressed);
}

void WorldMapStartLevel::LoadLevelButtonPressed() {
    if (!buttonActive) return;
    // Pressed as a walk begins, the avatar is still in the area of the level that armed the
    // button; stopped there, it enters that level and no other.
    if (nodeVisitor) nodeVisitor->SetEnabled(false);
    WorldMapLevelTransition::forward = true;
    if (backButton) backButton->interactable = false;
    // The level's pictures and sounds decode while the wipe plays.
    gameObject()->world().PrefetchScene(SceneIndex::OfLevelId(levelToLoad));
    StartExitWipe(canvas, exitWipe, worldMapAudioSource, exitPortalClip);
}

void WorldMapStartLevel::LoadLevel(World& world) {
    world.LoadScene(SceneIndex::OfLevelId(levelToLoad));
}

}  // namespace nb
