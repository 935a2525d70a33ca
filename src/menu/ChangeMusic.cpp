#include "menu/ChangeMusic.h"

#include "menu/Music.h"

namespace nb {

NB_REGISTER(ChangeMusic, Component) { t.Field("musicTack", &ChangeMusic::musicTack); }

void ChangeMusic::Start() { Music::MusicPlayer->PlayMusic(musicTack, 0); }

}  // namespace nb
