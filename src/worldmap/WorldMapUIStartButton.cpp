#include "worldmap/WorldMapUIStartButton.h"

#include "menu/Music.h"
#include "platform/Register.h"
#include "worldmap/WorldMapStartLevel.h"

namespace nb {

NB_REGISTER(WorldMapUIStartButton, Component) {
    t.Op("FadeMusic", &WorldMapUIStartButton::FadeMusic);
}

// A press off a level's node starts nothing, so the map's music keeps playing.
void WorldMapUIStartButton::FadeMusic() {
    if (WorldMapStartLevel::buttonActive && Music::MusicPlayer) Music::MusicPlayer->FadeOut();
}

}  // namespace nb
