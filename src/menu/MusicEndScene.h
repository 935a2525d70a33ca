#pragma once
// Plays the game-over or the level-complete jingle when its scene starts.
#include "platform/Reflect.h"

namespace nb {

class MusicEndScene : public Component {
    NB_COMPONENT(MusicEndScene)
public:
    bool isGameOver = false;

    void Start() override;
};

}  // namespace nb
