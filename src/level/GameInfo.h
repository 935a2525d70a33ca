#pragma once
// The level's identity and settings, on the level's "MainGame" object. It starts the level's
// music and keeps its object across scene loads, so that the scene after the level (results
// or game over) can still read it; that scene removes it.
#include <cstdint>

#include "platform/Reflect.h"

namespace nb {

class GameInfo : public Component {
    NB_COMPONENT(GameInfo)
public:
    /// Selects a bar (Coins, BabyTeeth, Mobs) or a half of a bar (Current, Total).
    enum class InfoBar : int32_t { Coins = 0, BabyTeeth = 1, Mobs = 2, Current = 3, Total = 4 };
    /// Indices into the symbol sheet; 16 + n is the flashing variant of symbol n.
    enum class Symbol : int32_t {
        Zero = 0,
        One,
        Two,
        Three,
        Four,
        Five,
        Six,
        Seven,
        Eight,
        Nine,
        Cross = 10,
        ForewardSlash = 11,
        BackSlash = 12,
        Coin = 13,
        Mob = 14,
        BabyTeeth = 15
    };

    /// The level's number; its scene is build index levelIndex + 4.
    int levelIndex = 0;
    /// On the title screen only the music starts and the object is not kept.
    bool titleScreen = false;
    /// The level's music track.
    int musicTrack = 1;
    /// The counts and totals last shown, per bar.
    int currentCoinCount = 0, currentBabyTeethCount = 0, currentMobCount = 0;
    int barOneTotalIndex = 0, barTwoTotalIndex = 0, barThreeTotalIndex = 0;

    /// Shows `amount` in one half (Current or Total) of one bar; does nothing on the title
    /// screen. For now it only records the value; the bars' images come with the HUD.
    void SetNumbers(int amount, InfoBar bar, InfoBar mode, bool flash);

    void Start() override;
    /// Developer key Space: restarts the level's music with a fade.
    void Update() override;
};

}  // namespace nb
