#pragma once
// The level's tally and heads-up display, on the level's "MainGame" object. Three bars show
// the coins, baby teeth and beaten enemies as icon, two-digit count, slash and two-digit total,
// and flash when a count changes. It also carries the level's identity and settings, starts
// the level's music and keeps its object across scene loads, so that the scene after the level
// (results or game over) can still read it; that scene removes it.
#include <cstdint>
#include <vector>

#include "common/SceneIndex.h"
#include "level/LevelDataTemp.h"
#include "platform/Reflect.h"

namespace nb {

class Exit;
class Image;
class Sprite;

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
    /// Added to a symbol to find its flashing variant.
    static constexpr int kFlashOffset = 16;

    // Tuning (set in prefabs)
    /// The level's number; its scene is SceneIndex::OfLevel(levelIndex).
    int levelIndex = 0;
    /// On the title screen only the music starts and the object is not kept.
    bool titleScreen = false;
    /// Finishing this level ends the game: its results lead to endLevelScene.
    bool isEndLevel = false;
    int endLevelScene = SceneIndex::kEnding;
    /// The level's music track.
    int musicTrack = 1;
    /// What the level holds; they must match the coins, teeth and enemies placed in it.
    int totalCoinCount = 0, totalBabyTeethCount = 0, totalMobCount = 0;
    /// The symbol sheet: 16 plain symbols, then their flashing variants.
    std::vector<Sprite*> symbols;

    // Parts (set in prefabs)
    /// Each bar's object; its six images (icon, tens, units, slash, tens, units) are gathered
    /// when the level starts from the bar's switched-on images in hierarchy order.
    Ref<GameObject> infoBarOne;
    Ref<GameObject> infoBarTwo;
    Ref<GameObject> infoBarThree;
    /// Holds the bars; hidden and shown by InfoBarsShow. Its grandparent starts switched off
    /// and is switched on 1.5 s into the level.
    Ref<GameObject> infoBarLayout;
    /// Asked after every number change whether the door may open.
    Ref<Exit> exit;

    // Run time
    /// Each bar's six images, gathered from its object.
    std::vector<Ref<Image>> infoBarOneImages;
    std::vector<Ref<Image>> infoBarTwoImages;
    std::vector<Ref<Image>> infoBarThreeImages;
    /// The counts and totals last shown, per bar.
    int currentCoinCount = 0, currentBabyTeethCount = 0, currentMobCount = 0;
    int barOneTotalIndex = 0, barTwoTotalIndex = 0, barThreeTotalIndex = 0;
    /// Added to a digit to find its sprite: 0, or kFlashOffset while the bar flashes.
    int indexOffsetBarOne = 0, indexOffsetBarTwo = 0, indexOffsetBarThree = 0;

    /// Shows `amount` in one half (Current or Total) of one bar and stores it as that half's
    /// value, then asks the exit to check its door. With `flash` the bar flashes for 0.2 s and
    /// then shows `amount` again in plain symbols. The bars hold two digits: an amount outside
    /// 0..99 is shown clamped and logged once. Other bars or modes draw nothing. Does nothing
    /// on the title screen.
    void SetNumbers(int amount, InfoBar bar, InfoBar mode, bool flash);
    /// Entry `symbol` of the sheet, or null (logged once) when the sheet has no such entry.
    Sprite* GetSymbol(int symbol);
    /// Crosses in the coin bar's four digit places; the coin count stays as it is.
    void ClearCoinInfoBar();
    /// Shows or hides the bars.
    void InfoBarsShow(bool show);
    /// The tally the results screen reads.
    LevelDataTemp GetLevelData() const;

    void Start() override;
    /// The level's developer key (F12): restarts the level's music with a fade.
    void Update() override;

private:
    /// What SetNumbers and Flash need of one bar.
    struct Bar {
        std::vector<Ref<Image>>* images;
        int* offset;
        int* current;
        int* total;
        Symbol icon;
    };
    /// The bar `bar` selects, or false for any other value.
    bool BarOf(InfoBar bar, Bar& out);
    /// Puts symbol `index` at a position of a bar; a bar without that position is left alone.
    void Draw(std::vector<Ref<Image>>& images, int position, int index);

    Routine ShowInfoBars();
    Routine Flash(int amount, InfoBar bar, InfoBar mode);
};

}  // namespace nb
