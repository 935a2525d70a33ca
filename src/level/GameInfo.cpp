#include "level/GameInfo.h"

#include "common/DeveloperOptions.h"
#include "menu/Music.h"
#include "platform/Input.h"
#include "platform/World.h"

namespace nb {

NB_REGISTER(GameInfo, Component) {
    t.Field("levelIndex", &GameInfo::levelIndex);
    t.Field("titleScreen", &GameInfo::titleScreen);
    t.Field("musicTrack", &GameInfo::musicTrack);
    t.Field("currentCoinCount", &GameInfo::currentCoinCount);
    t.Field("currentBabyTeethCount", &GameInfo::currentBabyTeethCount);
    t.Field("currentMobCount", &GameInfo::currentMobCount);
    t.Field("barOneTotalIndex", &GameInfo::barOneTotalIndex);
    t.Field("barTwoTotalIndex", &GameInfo::barTwoTotalIndex);
    t.Field("barThreeTotalIndex", &GameInfo::barThreeTotalIndex);
}

void GameInfo::Start() {
    if (Music::MusicPlayer) Music::MusicPlayer->PlayMusic(musicTrack, 1.2f);
    if (titleScreen) return;
    gameObject()->world().KeepOnLoad(gameObject());
}

void GameInfo::Update() {
    if (DeveloperOptions::enabled && Music::MusicPlayer &&
        gameObject()->world().input().GetKeyDown("space"))
        Music::MusicPlayer->PlayMusic(musicTrack, 0);
}

void GameInfo::SetNumbers(int amount, InfoBar bar, InfoBar mode, bool /*flash*/) {
    if (titleScreen) return;
    int* current[] = {&currentCoinCount, &currentBabyTeethCount, &currentMobCount};
    int* total[] = {&barOneTotalIndex, &barTwoTotalIndex, &barThreeTotalIndex};
    int index = static_cast<int>(bar);
    if (index < 0 || index > 2) return;
    if (mode == InfoBar::Current)
        *current[index] = amount;
    else if (mode == InfoBar::Total)
        *total[index] = amount;
}

}  // namespace nb
