#include "menu/MusicEndScene.h"

#include "menu/Music.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(MusicEndScene, Component) { t.Field("isGameOver", &MusicEndScene::isGameOver); }

void MusicEndScene::Start() {
    if (!Music::MusicPlayer) return;  // a scene started on its own plays silent
    if (isGameOver)
        Music::MusicPlayer->PlayGameOverMusic();
    else
        Music::MusicPlayer->PlayLevelCompleteMusic();
}

}  // namespace nb
