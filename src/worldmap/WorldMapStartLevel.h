#pragma once
// The map's start button: works while the avatar stands on a level's node, closes the
// screen with the wipe and, when the wipe ends, enters the level.
#include "platform/Reflect.h"

namespace nb {

class Animator;
class AudioClip;
class AudioSource;
class Button;
class World;
class WorldMapNodeVisitor;

class WorldMapStartLevel : public Component {
    NB_COMPONENT(WorldMapStartLevel)
public:
    // Tuning (set in prefabs)
    AudioClip* exitPortalClip = nullptr;
    AudioClip* buttonPressed = nullptr;

    // Parts (set in prefabs)
    Ref<Animator> exitWipe;
    /// The map's screen controls, hidden once the wipe starts.
    Ref<GameObject> canvas;
    Ref<AudioSource> worldMapAudioSource;
    Ref<Button> backButton;
    /// The avatar, stopped by a start so that it cannot walk on into another level's area
    /// during the wipe.
    Ref<WorldMapNodeVisitor> nodeVisitor;

    // Run time
    /// levelId of the level whose node the avatar stands on; kept across scene loads.
    static inline int levelToLoad = 0;
    /// The avatar stands in a level's area: the button works.
    static inline bool buttonActive = false;

    void LoadLevelButtonPressed();
    /// Loads the scene of `levelToLoad`.
    static void LoadLevel(World& world);
    static void SetLevel(int level) { levelToLoad = level; }
    static void SetButtonActive(bool active) { buttonActive = active; }
};

}  // namespace nb
