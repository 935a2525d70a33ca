#pragma once
// The map's back button: stops the avatar and wipes back to the title screen.
#include "platform/Reflect.h"

namespace nb {

class Animator;
class AudioClip;
class AudioSource;
class Button;
class World;
class WorldMapNodeVisitor;

class WorldMapBackButton : public Component {
    NB_COMPONENT(WorldMapBackButton)
public:
    // Tuning (set in prefabs)
    AudioClip* exitPortalClip = nullptr;
    AudioClip* buttonPressed = nullptr;

    // Parts (set in prefabs)
    /// The start button, made non-interactive.
    Ref<Button> enterButton;
    Ref<WorldMapNodeVisitor> nodeVisitor;
    Ref<Animator> exitWipe;
    Ref<GameObject> canvas;
    Ref<AudioSource> worldMapAudioSource;

    void BackButtonPressed();
    /// Loads the title screen.
    static void LoadMainMenu(World& world);
};

}  // namespace nb
