// The level tally on the real HUD prefab: what each bar shows at the start, while it flashes
// and after, what happens to numbers the two digits cannot hold, the coin bar's crosses, the
// bars' hiding, the door it asks after each change, and where the results are routed.
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PlayerSceneFixture.h"
#include "common/DeveloperOptions.h"
#include "level/Exit.h"
#include "level/GameInfo.h"
#include "level/PlayerBabyTeethPickedUp.h"
#include "menu/Music.h"
#include "platform/Audio.h"
#include "platform/Render.h"
#include "platform/SceneLoader.h"
#include "platform/UI.h"
#include "story/EndGame.h"

namespace nb::test {
namespace {

using Bar = GameInfo::InfoBar;

// Serves both as the prefix of the GameInfo references in the scene JSON and as the lookup path
// after loading, so it has to match the object names inside the HUD prefab.
constexpr const char* kLayout = "/HUD/Tally/Panel/InfoBarLayout";
constexpr int kFramesPerFlash = 10;  // 0.2 s of 0.02 s frames

// What a test may vary about the level. The default totals matter: after Load({}) the bars read
// 0/12, 0/3 and 0/7, and several expectations below rely on those digits.
struct Level {
    int coins = 12, teeth = 3, mobs = 7;
    int toothPrice = 0;
    bool titleScreen = false;
    bool isEndLevel = false;
    int endLevelScene = 23;
};

// Builds a small level around the real HUD and reads the bars back as sheet indices. A test has to
// call Load first, since info, door and layout_ are null until then.
class GameInfoTest : public PlayerSceneFixture {
protected:
    // These are static values that outlive the world, and level starts and tests change them.
    // Without the reset, one test's ending scene or developer keys would carry over into the next.
    ~GameInfoTest() override {
        EndGame::ENDGAME = false;
        EndGame::ENDSCENELEVELINDEX = 23;
        DeveloperOptions::enabled = false;
    }

    /// A level with the HUD prefab, a door with a tooth price, a hero that counts teeth and a
    /// camera where the HUD looks for it; one frame runs, so the tally has started.
    void Load(const Level& level) {
        using nlohmann::json;
        json symbols = json::array();
        // The entries go in sheet order, so a symbol's position in GameInfo equals the index that
        // Shown reports.
        for (int i = 0; i < 32; ++i) symbols.push_back(Sheet(i));
        const std::string layout = kLayout;
        json gameInfo = {{"type", "GameInfo"},
                         {"symbols", symbols},
                         {"infoBarOne", layout + "/CoinPanel/CoinBar"},
                         {"infoBarTwo", layout + "/TeethPanel/TeethBar"},
                         {"infoBarThree", layout + "/MobPanel/MobBar"},
                         {"infoBarLayout", layout},
                         {"exit", "/Door"},
                         {"levelIndex", 4},
                         {"titleScreen", level.titleScreen},
                         {"isEndLevel", level.isEndLevel},
                         {"endLevelScene", level.endLevelScene},
                         {"musicTrack", 2},
                         {"totalCoinCount", level.coins},
                         {"totalBabyTeethCount", level.teeth},
                         {"totalMobCount", level.mobs}};
        json scene = json::parse(R"({"objects": [
          {"prefab": "prefabs/Music.json"},
          {"name": "MainGame"},
          {"name": "Hero", "components": [{"type": "PlayerBabyTeethPickedUp"}],
           "children": [{"name": "CameraRig", "children": [{"name": "Camera", "components": [
             {"type": "Camera"}, {"type": "PixelPerfectCamera"}]}]}]},
          {"name": "EnemyCounter", "components": [
            {"type": "AudioSource"}, {"type": "CongratulationsEnemyHit", "audioSource": "."}]},
          {"name": "Door", "components": [
            {"type": "Exit", "animator": "Portal", "exitTrigger": "PortalTrigger",
             "playerToothPickUp": "/Hero", "congratulations": "/EnemyCounter"}],
           "children": [
             {"name": "Portal", "components": [
               {"type": "Animator", "controller": "animations/exit_portal.controller.json"}]},
             {"name": "PortalTrigger", "active": false, "components": [
               {"type": "BoxCollider2D", "isTrigger": true}]}]},
          {"prefab": "prefabs/HUD.json"}]})");
        // The object is addressed by its position in the array above: 1 is MainGame and 4, on the
        // next line, is Door. Inserting or reordering objects there means changing these numbers
        // too.
        scene["objects"][1]["components"] = json::array({gameInfo});
        scene["objects"][4]["components"][0]["toothPrice"] = level.toothPrice;
        BuildScene(world, scene, "tally level");
        info = world.FindPath(nullptr, "/MainGame")->GetComponent<GameInfo>();
        door = world.FindPath(nullptr, "/Door")->GetComponent<Exit>();
        layout_ = world.FindPath(nullptr, kLayout);
        Frame();
    }

    static std::string Sheet(int i) { return "sprites/hud_symbols.png#" + std::to_string(i); }

    /// The sheet entry each of a bar's six images shows (-1: a sprite from elsewhere).
    std::vector<int> Shown(Bar bar) const {
        // The enum value picks the row, so the order must stay Coins, BabyTeeth, Mobs. Current and
        // Total belong to the same enum but name a half of a bar, and must not be passed here.
        const std::vector<Ref<Image>>* images[] = {&info->infoBarOneImages, &info->infoBarTwoImages,
                                                   &info->infoBarThreeImages};
        std::vector<int> out;
        for (Image* image : *images[static_cast<int>(bar)]) {
            // The search compares sprites rather than names, so it depends on Load giving an equal
            // sprite for an equal path. With no match among the 32 entries, -1 stays.
            int index = -1;
            for (int i = 0; i < 32; ++i)
                if (image->sprite == Sprite::Load(Sheet(i))) index = i;
            out.push_back(index);
        }
        return out;
    }

    GameInfo* info = nullptr;
    Exit* door = nullptr;
    GameObject* layout_ = nullptr;
};

// The six slots of a bar are icon, two digits of the current count, slash, two digits of the
// total. Entries 0 to 9 are the digits and 11 is the slash, so 0/12 with the coin icon reads 13,
// 0, 0, 11, 1, 2.
TEST_F(GameInfoTest, TheLevelStartsWithIconZeroSlashAndTheTotalInEachBar) {
    Load({.coins = 12, .teeth = 3, .mobs = 7});
    EXPECT_EQ(Shown(Bar::Coins), (std::vector<int>{13, 0, 0, 11, 1, 2}));
    EXPECT_EQ(Shown(Bar::BabyTeeth), (std::vector<int>{15, 0, 0, 11, 0, 3}));
    EXPECT_EQ(Shown(Bar::Mobs), (std::vector<int>{14, 0, 0, 11, 0, 7}));
    EXPECT_EQ(info->barOneTotalIndex, 12);
    EXPECT_EQ(info->barTwoTotalIndex, 3);
    EXPECT_EQ(info->barThreeTotalIndex, 7);
    EXPECT_TRUE(info->gameObject()->keepOnLoad());

    // The bars come in 1.5 s into the level, with the rest of the HUD untouched.
    GameObject* tally = layout_->parentObject()->parentObject();
    // With the frame run by Load this makes 71 frames, or 1.42 s, just short of the delay. Ten
    // more reach 1.62 s, just past it.
    Frames(70);
    EXPECT_FALSE(tally->activeInHierarchy());
    Frames(10);
    EXPECT_TRUE(tally->activeInHierarchy());
    for (Image* image : info->infoBarThreeImages) EXPECT_TRUE(image->isActiveAndEnabled());
}

TEST_F(GameInfoTest, AChangedCountFlashesItsBarThenShowsItPlain) {
    struct Case {
        Bar bar;
        int flashingIcon, icon;
        // A pointer to member, so that one loop can check the counter belonging to each bar.
        int GameInfo::*count;
    };
    // A flashing symbol sits 16 entries after its plain one: icon 13 becomes 29, 14 becomes 30 and
    // 15 becomes 31.
    const Case cases[] = {{Bar::Coins, 29, 13, &GameInfo::currentCoinCount},
                          {Bar::BabyTeeth, 31, 15, &GameInfo::currentBabyTeethCount},
                          {Bar::Mobs, 30, 14, &GameInfo::currentMobCount}};
    Load({.coins = 12, .teeth = 12, .mobs = 12});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.bar));
        info->SetNumbers(10, c.bar, Bar::Current, true);
        // The 10 is drawn as 1 + 16 = 17 and 0 + 16 = 16, while the slash and the total's digits
        // keep their plain symbols.
        EXPECT_EQ(Shown(c.bar), (std::vector<int>{c.flashingIcon, 17, 16, 11, 1, 2}));
        EXPECT_EQ(info->*c.count, 10) << "counted from the first step on";
        // Stops one frame before the flash is due to end, so that the single frame after the next
        // check pins its length exactly.
        Frames(kFramesPerFlash - 1);
        EXPECT_EQ(Shown(c.bar)[0], c.flashingIcon);
        Frame();
        EXPECT_EQ(Shown(c.bar), (std::vector<int>{c.icon, 1, 0, 11, 1, 2}));
    }

    // A total flashes the same way, in its own half.
    info->SetNumbers(5, Bar::Mobs, Bar::Total, true);
    // The total 5 is drawn with a leading zero, 0 + 16 = 16 and 5 + 16 = 21. The current half
    // still shows the plain 10 from the loop.
    EXPECT_EQ(Shown(Bar::Mobs), (std::vector<int>{30, 1, 0, 11, 16, 21}));
    Frames(kFramesPerFlash);
    EXPECT_EQ(Shown(Bar::Mobs), (std::vector<int>{14, 1, 0, 11, 0, 5}));
    EXPECT_EQ(info->barThreeTotalIndex, 5);
}

// Two flashes overlap on one bar: the first runs from frame 0 to 10, the second from frame 5 to
// 15. Each one keeps the amount it was started with.
TEST_F(GameInfoTest, EachFlashRedrawsItsOwnAmountWhenItEnds) {
    Load({});
    info->SetNumbers(1, Bar::Coins, Bar::Current, true);
    Frames(5);
    info->SetNumbers(2, Bar::Coins, Bar::Current, true);
    EXPECT_EQ(Shown(Bar::Coins), (std::vector<int>{29, 16, 18, 11, 1, 2}));
    Frames(5);  // the first flash ends: its own amount, in plain symbols
    EXPECT_EQ(Shown(Bar::Coins), (std::vector<int>{13, 0, 1, 11, 1, 2}));
    // The end of the first flash writes the count as well as the symbols, so for five frames the
    // count is back at 1 although 2 was set later.
    EXPECT_EQ(info->currentCoinCount, 1);
    Frames(5);  // the later one ends last and leaves the right number
    EXPECT_EQ(Shown(Bar::Coins), (std::vector<int>{13, 0, 2, 11, 1, 2}));
    EXPECT_EQ(info->currentCoinCount, 2);
    EXPECT_EQ(info->indexOffsetBarOne, 0);
}

TEST_F(GameInfoTest, AnAmountTheTwoDigitsCannotHoldShowsClampedAndIsLoggedOnce) {
    struct Case {
        int amount;
        int tens, units;
        const char* line;
    };
    const Case cases[] = {
        {100, 9, 9, "the bars show two digits; 100 is drawn as 99"},
        {4711, 9, 9, "the bars show two digits; 4711 is drawn as 99"},
        {-3, 0, 0, "the bars show two digits; -3 is drawn as 0"},
    };
    Load({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // Captured anew for each amount, so that the log searched below holds only this case's
        // lines.
        testing::internal::CaptureStderr();
        info->SetNumbers(c.amount, Bar::BabyTeeth, Bar::Current, false);
        // The same amount goes to a second bar with a flash, which draws it once at the start and
        // again at the end. Together with the call above, that gives several chances to log the
        // line twice.
        info->SetNumbers(c.amount, Bar::Coins, Bar::Total, true);
        Frames(kFramesPerFlash);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Shown(Bar::BabyTeeth), (std::vector<int>{15, c.tens, c.units, 11, 0, 3}));
        EXPECT_EQ(Shown(Bar::Coins), (std::vector<int>{13, 0, 0, 11, c.tens, c.units}));
        EXPECT_EQ(info->currentBabyTeethCount, c.amount) << "the count itself is kept";
        EXPECT_NE(log.find(c.line), std::string::npos) << log;
        // First and last occurrence coincide when the line appears once. They would also be equal
        // if it were missing, which is why the check above comes first.
        EXPECT_EQ(log.find(c.line), log.rfind(c.line)) << "once: " << log;
    }
}

TEST_F(GameInfoTest, TheBarsNeverShowASymbolFromOutsideTheSheet) {
    // Both sides of each boundary: one digit to two at 9 and 10, the clamp at 99 and 100, the sign
    // at 0 and -1, and the ends of the int range, where careless arithmetic would overflow.
    const int amounts[] = {0, 9, 10, 42, 99, 100, 1000, INT_MAX, -1, -10, INT_MIN};
    Load({});
    // Keeps the clamping messages out of the test output. The capture has to be closed again,
    // which happens after the short sheet's flash.
    testing::internal::CaptureStderr();
    for (int amount : amounts) {
        for (Bar bar : {Bar::Coins, Bar::BabyTeeth, Bar::Mobs})
            for (Bar mode : {Bar::Current, Bar::Total}) {
                // Both halves of all three bars are set before any frame runs, so six flashes
                // overlap and the symbols are checked at their flashing offsets first.
                info->SetNumbers(amount, bar, mode, true);
                for (int shown : Shown(bar)) EXPECT_GE(shown, 0) << amount << " while flashing";
            }
        Frames(kFramesPerFlash);
        for (Bar bar : {Bar::Coins, Bar::BabyTeeth, Bar::Mobs})
            for (int shown : Shown(bar)) EXPECT_GE(shown, 0) << amount;
    }
    // Valid indices are 0 to 31; the first one beyond either end gives null instead of reading
    // outside the list.
    EXPECT_EQ(info->GetSymbol(-1), nullptr);
    EXPECT_EQ(info->GetSymbol(32), nullptr);

    // A sheet that is too short leaves the images it has no entry for as they were.
    info->symbols.resize(16);
    // The flash asks for entries 30, 16 and 23, which are now gone. When it ends, the plain
    // entries 14, 0 and 7 are still there and get drawn.
    info->SetNumbers(7, Bar::Mobs, Bar::Current, true);
    Frames(kFramesPerFlash);
    testing::internal::GetCapturedStderr();
    // The total reads 00 because the last amount in the loop was INT_MIN, which is clamped to 0.
    EXPECT_EQ(Shown(Bar::Mobs), (std::vector<int>{14, 0, 7, 11, 0, 0}));
}

TEST_F(GameInfoTest, ClearingTheCoinBarCrossesItsDigitsUntilThePickupRedrawsTheCount) {
    Load({});
    info->SetNumbers(4, Bar::Coins, Bar::Current, false);
    info->ClearCoinInfoBar();
    // Entry 10 is the cross. It replaces the four digits, while the icon and the slash stay.
    EXPECT_EQ(Shown(Bar::Coins), (std::vector<int>{13, 10, 10, 11, 10, 10}));
    // Clearing touches only the images; the count and the total behind them survive.
    EXPECT_EQ(info->currentCoinCount, 4);
    EXPECT_EQ(info->barOneTotalIndex, 12);

    info->SetNumbers(5, Bar::Coins, Bar::Current, true);
    Frames(kFramesPerFlash);
    // Only the half that was set is redrawn, so the total keeps its crosses.
    EXPECT_EQ(Shown(Bar::Coins), (std::vector<int>{13, 0, 5, 11, 10, 10}));
    EXPECT_EQ(Shown(Bar::BabyTeeth), (std::vector<int>{15, 0, 0, 11, 0, 3}));
}

TEST_F(GameInfoTest, InfoBarsShowHidesAndShowsOnlyTheBars) {
    Load({});
    // Waits past the 1.5 s delay. Before that the whole tally is inactive, and the layout would
    // look hidden whatever InfoBarsShow did.
    Frames(80);
    GameObject* healthBar = world.FindPath(nullptr, "/HUD/HealthBar");
    info->InfoBarsShow(false);
    EXPECT_FALSE(layout_->activeInHierarchy());
    EXPECT_TRUE(healthBar->activeInHierarchy());
    info->InfoBarsShow(true);
    EXPECT_TRUE(layout_->activeInHierarchy());
    for (Image* image : info->infoBarOneImages) EXPECT_TRUE(image->isActiveAndEnabled());
}

TEST_F(GameInfoTest, EveryNumberChangeAsksTheDoor) {
    Load({.toothPrice = 0});
    EXPECT_TRUE(door->isOpen) << "prices of 0 open the door when the level starts";

    // The second level is built from nothing, so the door opened by the first cannot influence the
    // result. Load then points info, door and layout_ at the new objects.
    world.Clear();
    Load({.toothPrice = 1});
    EXPECT_FALSE(door->isOpen);
    // The tooth is given to the hero directly, bypassing the tally, so the price is met without
    // any number having changed.
    world.FindPath(nullptr, "/Hero")->GetComponent<PlayerBabyTeethPickedUp>()->babyTeethCount = 1;
    Frame();
    EXPECT_FALSE(door->isOpen) << "the door only looks when a number changes";
    info->SetNumbers(1, Bar::BabyTeeth, Bar::Current, true);
    // No frame runs in between: the door is asked within the SetNumbers call itself, not at the
    // end of the flash.
    EXPECT_TRUE(door->isOpen);
}

TEST_F(GameInfoTest, OnTheTitleScreenOnlyTheMusicStarts) {
    // With a price of 0 the door would open as soon as it was asked, so a closed door proves that
    // nobody asked.
    Load({.toothPrice = 0, .titleScreen = true});
    info->SetNumbers(5, Bar::Coins, Bar::Current, true);
    info->SetNumbers(6, Bar::Mobs, Bar::Total, false);
    EXPECT_EQ(info->currentCoinCount, 0);
    // Neither the level's total of 7 nor the 6 just set arrives: on the title screen the totals
    // are not taken over and SetNumbers changes nothing.
    EXPECT_EQ(info->barThreeTotalIndex, 0);
    EXPECT_FALSE(door->isOpen) << "the door is not asked";
    EXPECT_FALSE(info->gameObject()->keepOnLoad());
    Frames(80);
    EXPECT_FALSE(layout_->parentObject()->parentObject()->activeInHierarchy());
    EXPECT_EQ(Music::MusicPlayer->musicAudioSource->clip, Music::MusicPlayer->tracks[2]);
}

TEST_F(GameInfoTest, EachLevelStartRoutesTheResults) {
    Load({.isEndLevel = true, .endLevelScene = 30});
    EXPECT_TRUE(EndGame::ENDGAME);
    EXPECT_EQ(EndGame::ENDSCENELEVELINDEX, 30);

    // Clearing the world leaves the static values alone, so the 30 from the first level is still
    // there when the second one starts.
    world.Clear();
    Load({.isEndLevel = false, .endLevelScene = 40});
    EXPECT_FALSE(EndGame::ENDGAME);
    EXPECT_EQ(EndGame::ENDSCENELEVELINDEX, 30) << "only an end level sets the ending's scene";
}

TEST_F(GameInfoTest, TheLevelDataIsTheTallyOfTeethAndEnemies) {
    Load({.coins = 12, .teeth = 3, .mobs = 7});
    info->SetNumbers(2, Bar::BabyTeeth, Bar::Current, false);
    info->SetNumbers(5, Bar::Mobs, Bar::Current, false);
    // The coins get a number that differs from every expected value, so a mix-up of the counters
    // would show.
    info->SetNumbers(9, Bar::Coins, Bar::Current, false);
    const LevelDataTemp data = info->GetLevelData();
    EXPECT_EQ(data.levelIndex, 4);
    EXPECT_EQ(data.totalTeeth, 3);
    EXPECT_EQ(data.collectedTeeth, 2);
    EXPECT_EQ(data.totalEnemy, 7);
    EXPECT_EQ(data.killedEnemy, 5);
}

TEST_F(GameInfoTest, F12RestartsTheTrackWithAFadeOnlyWithDeveloperKeys) {
    Load({});
    // Three seconds at 0.02 s a frame. The volume has to be steady before the key tests, or a fade
    // still running would be mistaken for a restart.
    Frames(150);  // the track has faded in
    AudioSource* source = Music::MusicPlayer->musicAudioSource;
    const float full = Music::MusicPlayer->volume;
    ASSERT_FLOAT_EQ(source->volume, full);

    Key("f12", true);
    Frames(10);
    EXPECT_FLOAT_EQ(source->volume, full) << "developer keys are off";
    // Released for a frame, so that the later F12 counts as a new press.
    Key("f12", false);
    Frame();

    DeveloperOptions::enabled = true;
    Key("space", true);  // a jump leaves the music alone
    Frames(10);
    EXPECT_FLOAT_EQ(source->volume, full) << "Space jumps";
    Key("space", false);
    Frame();
    Key("f12", true);
    // Ten frames, 0.2 s, land in the middle of the fade, where the volume is measurably below
    // full; the 150 after that let it rise again.
    Frames(10);
    EXPECT_LT(source->volume, full);
    Frames(150);
    EXPECT_FLOAT_EQ(source->volume, full);
    EXPECT_EQ(source->clip, Music::MusicPlayer->tracks[2]);
}

}  // namespace
}  // namespace nb::test
