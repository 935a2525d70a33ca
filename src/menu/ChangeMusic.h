#pragma once
// Asks the music player for this scene's track when the scene starts.
#include "platform/Reflect.h"

namespace nb {

class ChangeMusic : public Component {
    NB_COMPONENT(ChangeMusic)
public:
    /// The track to play.
    int musicTack = 0;

    void Start() override;
};

}  // namespace nb
