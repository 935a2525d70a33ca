#pragma once
// The end of the map's exit wipe: into the chosen level, or back to the title screen.
#include "platform/Reflect.h"

namespace nb {

class Animator;
class AudioClip;
class AudioSource;

class WorldMapLevelTransition : public Component {
    NB_COMPONENT(WorldMapLevelTransition)
public:
    /// The running wipe leads into a level (true) or back to the title (false).
    static inline bool forward = false;

    /// Event at the end of the exit wipe's animation.
    void ExitWipeFinished();
};

/// What both map buttons do once pressed: hide the controls, run the wipe, play its sound.
void StartExitWipe(GameObject* canvas, Animator* exitWipe, AudioSource* source, AudioClip* clip);

}  // namespace nb
