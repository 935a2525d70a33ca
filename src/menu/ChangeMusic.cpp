#include "menu/ChangeMusic.h"

#include "menu/Music.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(ChangeMusic, Component) { t.Field("musicTack", &ChangeMusic::musicTack); }

// A scene started on its own (tests, --scene) may have no music player: it plays silent.
void ChangeMusic::Start() {
    if (Music::MusicPlayer) Music::MusicPlayer->PlayMusic(musicTack, 0);
}

}  // namespace nb
