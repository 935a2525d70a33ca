#pragma once
// The start screen's one action: enter the game. The title menu replaces this screen later.
#include "common/SceneIndex.h"
#include "platform/Reflect.h"

namespace nb {

class StartGameButton : public Component {
    NB_COMPONENT(StartGameButton)
public:
    int sceneToLoad = SceneIndex::kWorldMap;
    void StartGame();
};

}  // namespace nb
