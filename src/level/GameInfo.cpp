/*
 * Stores the level's counts and draws them into three bars of images. Start sets the end-game
 * state and music, gathers the images, draws the fixed symbols and sends totals and zeroed counts
 * through SetNumbers. Later changes take the same path: BarOf turns a bar name into pointers to
 * that bar's fields, the value is stored, Draw puts sprites from symbols in place, and the exit
 * checks its door. Flash wraps that path, raising the bar's index offset for a moment so that the
 * same digits come out in their flashing form.
 */
#include "level/GameInfo.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "common/DeveloperOptions.h"
#include "level/Coin.h"
#include "level/Exit.h"
#include "menu/Music.h"
#include "platform/Input.h"
#include "platform/LogOnce.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "player/SceneReference.h"
#include "story/EndGame.h"

namespace nb {

NB_REGISTER(GameInfo, Component) {
    t.Field("symbols", &GameInfo::symbols);
    t.Field("infoBarOne", &GameInfo::infoBarOne);
    t.Field("infoBarOneImages", &GameInfo::infoBarOneImages);
    t.Field("infoBarTwo", &GameInfo::infoBarTwo);
    t.Field("infoBarTwoImages", &GameInfo::infoBarTwoImages);
    t.Field("infoBarThree", &GameInfo::infoBarThree);
    t.Field("infoBarThreeImages", &GameInfo::infoBarThreeImages);
    t.Field("infoBarLayout", &GameInfo::infoBarLayout);
    t.Field("exit", &GameInfo::exit);
    t.Field("levelIndex", &GameInfo::levelIndex);
    t.Field("titleScreen", &GameInfo::titleScreen);
    t.Field("isEndLevel", &GameInfo::isEndLevel);
    t.Field("endLevelScene", &GameInfo::endLevelScene);
    t.Field("musicTrack", &GameInfo::musicTrack);
    t.Field("totalCoinCount", &GameInfo::totalCoinCount);
    t.Field("totalBabyTeethCount", &GameInfo::totalBabyTeethCount);
    t.Field("totalMobCount", &GameInfo::totalMobCount);
    t.Field("currentCoinCount", &GameInfo::currentCoinCount);
    t.Field("currentBabyTeethCount", &GameInfo::currentBabyTeethCount);
    t.Field("currentMobCount", &GameInfo::currentMobCount);
    t.Field("barOneTotalIndex", &GameInfo::barOneTotalIndex);
    t.Field("barTwoTotalIndex", &GameInfo::barTwoTotalIndex);
    t.Field("barThreeTotalIndex", &GameInfo::barThreeTotalIndex);
    t.Field("indexOffsetBarOne", &GameInfo::indexOffsetBarOne);
    t.Field("indexOffsetBarTwo", &GameInfo::indexOffsetBarTwo);
    t.Field("indexOffsetBarThree", &GameInfo::indexOffsetBarThree);
}

namespace {

// Positions of a bar's six images.
constexpr int kIcon = 0, kCurrentTens = 1, kCurrentUnits = 2, kSlash = 3, kTotalTens = 4,
              kTotalUnits = 5;

int Index(GameInfo::Symbol s) { return static_cast<int>(s); }

/// The switched-on, enabled images of `object` and its descendants, depth first. The bars
/// are gathered while the HUD above them is still off, so only their own switches count.
void GatherImages(GameObject* object, std::vector<Ref<Image>>& out) {
    if (!object->activeSelf()) return;
    for (const auto& c : object->components())
        if (auto* image = dynamic_cast<Image*>(c.get()); image && image->enabled())
            out.push_back(image);
    // An object's own images come before those of its children, and this order decides which image
    // becomes the icon, a digit or the slash.
    for (Transform* child : object->transform().children()) GatherImages(child->gameObject(), out);
}

/// `amount` as the two digits can show it; anything else is a level fault, said once.
int TwoDigits(int amount) {
    // 120 becomes 99 and -5 becomes 0; an amount already in range passes without a log.
    const int shown = std::clamp(amount, 0, 99);
    if (shown != amount) {
        char buffer[16];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, amount).ptr;
        char shownText[4];
        auto shownEnd = std::to_chars(shownText, shownText + sizeof shownText, shown).ptr;
        LogOnce({"GameInfo: the bars show two digits; ", std::string_view(buffer, end - buffer),
                 " is drawn as ", std::string_view(shownText, shownEnd - shownText)});
    }
    return shown;
}

}  // namespace

void GameInfo::Start() {
    Coin::Reset();
    if (isEndLevel) {
        EndGame::ENDGAME = true;
        EndGame::ENDSCENELEVELINDEX = endLevelScene;
    } else {
        // The flag is shared beyond this object, so an ordinary level clears what an earlier end
        // level may have set.
        EndGame::ENDGAME = false;
    }
    if (Music::MusicPlayer) Music::MusicPlayer->PlayMusic(musicTrack, 1.2f);
    // The title screen stops here, with no kept object and no bars; SetNumbers repeats the test
    // for calls made later.
    if (titleScreen) return;

    StartCoroutine(ShowInfoBars());
    gameObject()->world().KeepOnLoad(gameObject());

    GameObject* bars[] = {infoBarOne, infoBarTwo, infoBarThree};
    std::vector<Ref<Image>>* images[] = {&infoBarOneImages, &infoBarTwoImages, &infoBarThreeImages};
    const char* names[] = {"infoBarOne", "infoBarTwo", "infoBarThree"};
    for (int i = 0; i < 3; ++i) {
        // The lists are registered fields and may already hold entries; gathered images would then
        // land behind them, at the wrong positions.
        images[i]->clear();
        if (!SceneReference(bars[i], "GameInfo", names[i])) continue;
        GatherImages(bars[i], *images[i]);
        // A wrong number is only logged. With five images the last position, the units of the
        // total, has no image and Draw skips it.
        if (images[i]->size() != 6)
            LogOnce({"GameInfo: ", names[i], " does not hold exactly six images"});
    }

    Draw(infoBarOneImages, kIcon, Index(Symbol::Coin));
    Draw(infoBarOneImages, kSlash, Index(Symbol::ForewardSlash));
    Draw(infoBarTwoImages, kIcon, Index(Symbol::BabyTeeth));
    Draw(infoBarTwoImages, kSlash, Index(Symbol::ForewardSlash));
    Draw(infoBarThreeImages, kIcon, Index(Symbol::Mob));
    Draw(infoBarThreeImages, kSlash, Index(Symbol::ForewardSlash));

    // These calls also fill the bars' stored totals and set the current counts back to 0. Each one
    // asks the exit to check its door, so the first checks come before all the values are in
    // place.
    SetNumbers(totalCoinCount, InfoBar::Coins, InfoBar::Total, false);
    SetNumbers(totalBabyTeethCount, InfoBar::BabyTeeth, InfoBar::Total, false);
    SetNumbers(totalMobCount, InfoBar::Mobs, InfoBar::Total, false);
    SetNumbers(0, InfoBar::Coins, InfoBar::Current, false);
    SetNumbers(0, InfoBar::BabyTeeth, InfoBar::Current, false);
    SetNumbers(0, InfoBar::Mobs, InfoBar::Current, false);
}

void GameInfo::Update() {
    if (DeveloperOptions::enabled && Music::MusicPlayer &&
        gameObject()->world().input().GetKeyDown(DeveloperOptions::levelKey))
        Music::MusicPlayer->PlayMusic(musicTrack, 0);
}

void GameInfo::SetNumbers(int amount, InfoBar bar, InfoBar mode, bool flash) {
    if (titleScreen) return;
    // Flash calls back here with flash false, so the detour is taken once and does not repeat.
    if (flash) {
        StartCoroutine(Flash(amount, bar, mode));
        return;
    }
    Bar b{};
    if (BarOf(bar, b) && (mode == InfoBar::Current || mode == InfoBar::Total)) {
        const bool current = mode == InfoBar::Current;
        (current ? *b.current : *b.total) = amount;
        // Only the drawing is clamped: an amount of 120 is stored as 120, and GetLevelData hands
        // stored tooth and mob counts on in full.
        const int shown = TwoDigits(amount);
        // 37 splits into 3 and 7; with the offset at 16 they become entries 19 and 23 of symbols.
        Draw(*b.images, current ? kCurrentTens : kTotalTens, shown / 10 + *b.offset);
        Draw(*b.images, current ? kCurrentUnits : kTotalUnits, shown % 10 + *b.offset);
    }
    // Comes after the value is stored, so a check that reads the counts sees the new one. It also
    // runs when the bar or mode selected nothing.
    if (SceneReference(exit, "GameInfo", "exit")) exit->CheckOpenDoor();
}

Sprite* GameInfo::GetSymbol(int symbol) {
    if (symbol >= 0 && symbol < static_cast<int>(symbols.size())) return symbols[symbol];
    LogOnce({"GameInfo: symbols has no entry for a symbol it is asked to show"});
    return nullptr;
}

// Bypasses SetNumbers, so the door is not checked, and the next SetNumbers for the coins draws
// digits over the crosses in its half.
void GameInfo::ClearCoinInfoBar() {
    for (int position : {kCurrentTens, kCurrentUnits, kTotalTens, kTotalUnits})
        Draw(infoBarOneImages, position, Index(Symbol::Cross));
}

void GameInfo::InfoBarsShow(bool show) {
    if (SceneReference(infoBarLayout, "GameInfo", "infoBarLayout")) infoBarLayout->SetActive(show);
}

LevelDataTemp GameInfo::GetLevelData() const {
    return {levelIndex, totalBabyTeethCount, currentBabyTeethCount, totalMobCount, currentMobCount};
}

// The pointers lead to this object's own fields, so writing through them changes the bar itself.
// On false `out` is left untouched, and the callers' empty Bar then holds null pointers that must
// not be followed.
bool GameInfo::BarOf(InfoBar bar, Bar& out) {
    switch (bar) {
        case InfoBar::Coins:
            out = {&infoBarOneImages, &indexOffsetBarOne, &currentCoinCount, &barOneTotalIndex,
                   Symbol::Coin};
            return true;
        case InfoBar::BabyTeeth:
            out = {&infoBarTwoImages, &indexOffsetBarTwo, &currentBabyTeethCount, &barTwoTotalIndex,
                   Symbol::BabyTeeth};
            return true;
        case InfoBar::Mobs:
            out = {&infoBarThreeImages, &indexOffsetBarThree, &currentMobCount, &barThreeTotalIndex,
                   Symbol::Mob};
            return true;
        default:
            return false;
    }
}

// A missing image or symbol leaves the picture as it was. Only the upper bound is tested, so
// `position` must not be negative; the callers pass the constants above.
void GameInfo::Draw(std::vector<Ref<Image>>& images, int position, int index) {
    if (position >= static_cast<int>(images.size()) || !images[position]) return;
    if (Sprite* sprite = GetSymbol(index)) images[position]->sprite = sprite;
}

Routine GameInfo::ShowInfoBars() {
    co_await WaitSeconds{1.5f};
    if (!SceneReference(infoBarLayout, "GameInfo", "infoBarLayout")) co_return;
    GameObject* parent = infoBarLayout->parentObject();
    GameObject* grandparent = parent ? parent->parentObject() : nullptr;
    // Only the grandparent is switched on, so a layout that InfoBarsShow hid during the wait stays
    // hidden.
    if (SceneReference(grandparent, "GameInfo", "the object two above infoBarLayout"))
        grandparent->SetActive(true);
}

Routine GameInfo::Flash(int amount, InfoBar bar, InfoBar mode) {
    Bar b{};
    const bool known = BarOf(bar, b);
    // The offset must be raised before SetNumbers, which reads it to choose the digits. The coin
    // icon goes from entry 13 to 29; the slash and the bar's other half are not redrawn here.
    if (known) {
        Draw(*b.images, kIcon, Index(b.icon) + kFlashOffset);
        *b.offset = kFlashOffset;
    }
    SetNumbers(amount, bar, mode, false);
    co_await WaitSeconds{0.2f};
    if (known) {
        Draw(*b.images, kIcon, Index(b.icon));
        *b.offset = 0;
    }
    // Draws the amount again now that the offset is 0, which returns the digits to plain symbols;
    // the door is checked a second time as well.
    SetNumbers(amount, bar, mode, false);
}

}  // namespace nb
