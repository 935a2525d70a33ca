// The world map's progress: stored stars, the merged result of the level just played, star
// totals, which levels open, the star counter and the baby-teeth parade.
#include <gtest/gtest.h>

#include <fstream>

#include "FileSizeCap.h"
#include "WorldMapFixture.h"
#include "common/DeveloperOptions.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "worldmap/WorldMapControlFade.h"
#include "worldmap/WorldMapLevelManager.h"
#include "worldmap/WorldMapLockedNotice.h"
#include "worldmap/WorldMapStarCount.h"
#include "worldmap/save/LevelDataFile.h"
#include "worldmap/save/NrbfArray.h"
#include "worldmap/save/TempLevelDataFile.h"
#include "worldmap/save/WorldMapPositionFile.h"

namespace nb::test {
namespace {

using Bytes = std::vector<unsigned char>;

class WorldMapProgress : public WorldMapFixture {
protected:
    /// Levels in a row 3 units apart; levelIds 2, 3, ... enter build indices 5, 6, ...
    WorldMapLevel* AddLevel(WorldMapLevel* prerequisite, int unlockAmount, int levelId = 0) {
        int i = static_cast<int>(levels_.size());
        WorldMapNode* node = Node("Level" + std::to_string(i), {3.0f * i, 0}, false, true);
        levels_.push_back(Level(node, levelId ? levelId : 2 + i, prerequisite, unlockAmount));
        return levels_.back();
    }
    /// The manager with a star counter and three parade figures, started with the files on
    /// disk.
    WorldMapLevelManager* StartMap() {
        GameObject* counter = world.CreateObject("StarCount");
        starCount = counter->AddComponent<WorldMapStarCount>();
        for (int d = 0; d < 10; ++d)
            starCount->numberSprites.push_back(
                Sprite::Load("sprites/hero.png#" + std::to_string(d)));
        starCount->tensImage =
            world.CreateObject("Tens", &counter->transform())->AddComponent<Image>();
        starCount->unitsImage =
            world.CreateObject("Units", &counter->transform())->AddComponent<Image>();
        GameObject* o = world.CreateObject("Manager");
        auto* manager = o->AddComponent<WorldMapLevelManager>();
        manager->levels.assign(levels_.begin(), levels_.end());
        manager->starCountUI = starCount;
        for (int i = 0; i < 3; ++i) {
            GameObject* figure = world.CreateObject("Figure" + std::to_string(i));
            figure->SetActive(false);
            manager->babyTeeth.push_back(figure);
        }
        world.Activate({counter, o});
        Frames(1);
        return manager;
    }
    static void Store(std::vector<LevelStars> rows) { ASSERT_TRUE(WriteLevelData(rows)); }
    static std::vector<LevelStars> Stored(size_t count) {
        return ReadLevelData(count).value_or(std::vector<LevelStars>{});
    }
    /// The digits the counter shows, as indices into its sprites.
    std::pair<int, int> Shown() const {
        auto index = [&](const Image* image) {
            auto& s = starCount->numberSprites;
            return static_cast<int>(std::find(s.begin(), s.end(), image->sprite) - s.begin());
        };
        return {index(starCount->tensImage), index(starCount->unitsImage)};
    }

    std::vector<WorldMapLevel*> levels_;
    WorldMapStarCount* starCount = nullptr;
};

bool Open(const WorldMapLevel* level) { return !level->levelNode->isLocked; }

bool SameRows(const std::vector<LevelStars>& a, const std::vector<LevelStars>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].starBabyTeeth != b[i].starBabyTeeth || a[i].starEnemies != b[i].starEnemies ||
            a[i].starLevelComplete != b[i].starLevelComplete)
            return false;
    return true;
}

TEST_F(WorldMapProgress, AFirstRunOpensOnlyLevelsFreeFromTheStartAndWritesEmptyRows) {
    WorldMapLevel* first = AddLevel(nullptr, 0);
    WorldMapLevel* next = AddLevel(first, 0);
    WorldMapLevel* starred = AddLevel(nullptr, 1);
    WorldMapLevel* unbuilt = AddLevel(nullptr, 0, 11);  // build index 14 has no scene
    WorldMapLevelManager* manager = StartMap();

    EXPECT_TRUE(manager->dataLoaded);
    EXPECT_EQ(manager->StarCount(), 0);
    EXPECT_FALSE(manager->SpawnBabyTeeth());
    EXPECT_TRUE(Open(first));
    EXPECT_FALSE(Open(next));
    EXPECT_FALSE(Open(starred));
    EXPECT_FALSE(Open(unbuilt));
    // An open level's icon moves and its stop sign goes; a locked one keeps both as they were.
    EXPECT_TRUE(first->levelNode->MapNodeIconAnimator->enabled());
    EXPECT_FALSE(first->levelNode->StopSign->activeSelf());
    EXPECT_FALSE(next->levelNode->MapNodeIconAnimator->enabled());
    EXPECT_TRUE(next->levelNode->StopSign->activeSelf());
    EXPECT_EQ(Stars(first->levelNode), "-");
    EXPECT_TRUE(SameRows(Stored(4), std::vector<LevelStars>(4)));
    EXPECT_EQ(Shown(), std::make_pair(0, 0));
}

TEST_F(WorldMapProgress, AMergedResultAddsItsStarsAndOpensWhatPrerequisiteAndTotalAllow) {
    WorldMapLevel* first = AddLevel(nullptr, 0);
    WorldMapLevel* second = AddLevel(first, 2);   // complete prerequisite, total reached
    WorldMapLevel* third = AddLevel(first, 3);    // complete prerequisite, total short
    WorldMapLevel* fourth = AddLevel(second, 0);  // total reached, prerequisite not complete
    Store({{}, {}, {}, {}});
    WriteTempLevelData(
        {.teethStar = true, .mobStar = false, .levelComplete = true, .levelIndex = 0});
    WorldMapLevelManager* manager = StartMap();

    EXPECT_EQ(manager->StarCount(), 2);
    EXPECT_EQ(first->stars, 2);
    EXPECT_FALSE(manager->SpawnBabyTeeth());
    EXPECT_TRUE(Open(first));
    EXPECT_TRUE(Open(second));
    EXPECT_FALSE(Open(third));
    EXPECT_FALSE(Open(fourth));
    EXPECT_FALSE(data.Has("/tempLevel.data"));
    EXPECT_TRUE(SameRows(Stored(4), {{true, false, true}, {}, {}, {}}));
    EXPECT_EQ(Shown(), std::make_pair(0, 2));
}

TEST_F(WorldMapProgress, StarsOnceWonStayAndATeethStarWonAgainSendsTheParadeFromTheSavedNode) {
    WorldMapLevel* first = AddLevel(nullptr, 0);
    Store({{true, true, true}});
    WriteTempLevelData(
        {.teethStar = false, .mobStar = false, .levelComplete = true, .levelIndex = 0});
    ASSERT_TRUE(WriteWorldMapPosition({2, 1, 0}));
    WorldMapLevelManager* manager = StartMap();

    EXPECT_EQ(manager->StarCount(), 3);
    EXPECT_TRUE(first->starBabyTeeth && first->starEnemies && first->starLevelComplete);
    EXPECT_TRUE(manager->SpawnBabyTeeth());
    // Two seconds after the map starts, then one figure every 0.2 s, each on the saved node.
    std::vector<int> appeared;
    for (GameObject* figure : manager->babyTeeth) {
        appeared.push_back(FramesUntil([&] { return figure->activeSelf(); }, 200));
        EXPECT_TRUE(Approx(figure->transform().position().xy(), {2, 1}));
    }
    EXPECT_NEAR(appeared[0], 99, 1);  // frames of 0.02 s after the first
    EXPECT_NEAR(appeared[1], 10, 1);
    EXPECT_NEAR(appeared[2], 10, 1);
}

TEST_F(WorldMapProgress, AResultForALevelTheMapDoesNotHaveIsDroppedAndChangesNothing) {
    AddLevel(nullptr, 0);
    AddLevel(levels_[0], 1);
    for (int index : {-1, 2, 99}) {
        SCOPED_TRACE(index);
        Store({{}, {}});
        WriteTempLevelData(
            {.teethStar = true, .mobStar = true, .levelComplete = true, .levelIndex = index});
        WorldMapLevelManager* manager = StartMap();
        EXPECT_EQ(manager->StarCount(), 0);
        EXPECT_FALSE(Open(levels_[1]));
        EXPECT_FALSE(data.Has("/tempLevel.data"));
        EXPECT_TRUE(SameRows(Stored(2), {{}, {}}));
        world.Destroy(manager->gameObject());
    }
}

TEST_F(WorldMapProgress, ADamagedStarFileIsSetAsideAndTheMapStartsFromTheScenesFlags) {
    WorldMapLevel* first = AddLevel(nullptr, 0);
    WorldMapLevel* second = AddLevel(first, 0);
    first->starLevelComplete = true;  // as the scene sets it
    std::ofstream(data.File("/level.data"), std::ios::binary) << "not a save file";
    StartMap();

    EXPECT_TRUE(data.Has("/level.data.damaged-1"));
    EXPECT_TRUE(Open(second));
    EXPECT_TRUE(SameRows(Stored(2), {{false, false, true}, {}}));
}

// Star files written by a game with fewer levels (one that has gained levels since) or more
// (a newer one): the map uses what it has places for and writes the rest back untouched.
TEST_F(WorldMapProgress, AStarFileOfAnotherGameKeepsItsStarsThroughTheMapsStart) {
    WorldMapLevel* first = AddLevel(nullptr, 0);
    WorldMapLevel* second = AddLevel(first, 2);
    WorldMapLevel* third = AddLevel(second, 0);
    struct Case {
        const char* name;
        NrbfBoolMatrix stored;
        int total;
        bool secondOpen;
        NrbfBoolMatrix written;
    } cases[] = {
        {"two rows for three levels",
         {2, 3, {1, 0, 1, 0, 1, 0}},
         3,
         true,
         {3, 3, {1, 0, 1, 0, 1, 0, 0, 0, 0}}},
        {"four rows of four stars for three levels",
         {4, 4, {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}},
         3,
         true,
         {4, 4, {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}}},
        {"one row of one star", {1, 1, {1}}, 1, false, {3, 3, {1, 0, 0, 0, 0, 0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (WorldMapLevel* level : levels_) {
            level->Load({});
            level->levelNode->Lock();
        }
        ASSERT_TRUE(Files::WriteAtomic(data.File("/level.data"), EncodeNrbfBoolMatrix(c.stored)));
        WorldMapLevelManager* manager = StartMap();
        EXPECT_EQ(manager->StarCount(), c.total);
        EXPECT_EQ(Open(second), c.secondOpen);
        EXPECT_FALSE(data.Has("/level.data.damaged-1"));
        EXPECT_EQ(Files::ReadAll(data.File("/level.data")), EncodeNrbfBoolMatrix(c.written));
        world.Destroy(manager->gameObject());
    }
}

TEST_F(WorldMapProgress, TheMergedResultStaysOnDiskUntilTheStarsAreWritten) {
    AddLevel(nullptr, 0);
    WriteTempLevelData(
        {.teethStar = true, .mobStar = true, .levelComplete = true, .levelIndex = 0});
    testing::internal::CaptureStderr();  // the cap cuts this short too; only quiets it
    {
        FileSizeCap cap(20);  // below the size of any star file: as on a full disk
        ASSERT_TRUE(cap.ok());
        StartMap();
    }
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(data.Has("/tempLevel.data"));
    EXPECT_FALSE(data.Has("/level.data"));
}

TEST_F(WorldMapProgress, DeveloperKeysWorkOnlyWithTheDeveloperOption) {
    WorldMapLevel* first = AddLevel(nullptr, 0);
    WorldMapLevel* second = AddLevel(first, 0);
    WorldMapLevelManager* manager = StartMap();
    auto press = [&](const char* key) {
        engine.Frame([&] { engine.input().InjectKey(key, true); });
        engine.Frame([&] { engine.input().InjectKey(key, false); });
    };
    for (const char* key : {"f8", "f7"}) press(key);
    EXPECT_TRUE(data.Has("/level.data"));
    EXPECT_FALSE(data.Has("/tempLevel.data"));

    struct DeveloperKeys {
        DeveloperKeys() { DeveloperOptions::enabled = true; }
        ~DeveloperKeys() { DeveloperOptions::enabled = false; }
    } on;
    // The keys the game plays with are no developer keys, the letters of walking least of all.
    for (const char* key : {"w", "a", "s", "d", "l", "t", "space", "return", "escape"}) {
        press(key);
        EXPECT_TRUE(data.Has("/level.data")) << key;
        EXPECT_FALSE(data.Has("/tempLevel.data")) << key;
    }
    press("f8");
    EXPECT_FALSE(data.Has("/level.data"));
    press("f5");
    EXPECT_TRUE(data.Has("/level.data"));
    press("f7");  // all three stars for the level at index 5
    std::optional<LevelResult> result = ReadTempLevelData();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->teethStar && result->mobStar && result->levelComplete);
    EXPECT_EQ(result->levelIndex, 5);
    // Loading reads and opens again, leaving the total and its display as they were.
    WriteTempLevelData(
        {.teethStar = false, .mobStar = false, .levelComplete = true, .levelIndex = 0});
    press("f9");
    EXPECT_TRUE(first->starLevelComplete);
    EXPECT_TRUE(Open(second));
    EXPECT_EQ(manager->StarCount(), 0);
    EXPECT_EQ(Shown(), std::make_pair(0, 0));
}

TEST_F(WorldMapProgress, TheWhiteFadeClearsHoldsSixSecondsClosesAndMovesOnToTheParty) {
    const std::string party = (data.path() / "party.json").string();
    std::ofstream(party) << R"({"objects": []})";
    world.SetBuildTable({{24, party}});
    GameObject* o = world.CreateObject("Fade");
    auto* image = o->AddComponent<Image>();
    image->color = {1, 1, 1, 0};
    o->AddComponent<WorldMapControlFade>()->fadeIn = image;
    world.Activate({o});
    // Frames of 0.02 s: a second, half a second of fading (alpha 2 a second), six seconds
    // held, half a second back to white, then the party.
    auto a = [&] { return image->color.a; };
    EXPECT_NEAR(FramesUntil([&] { return a() > 0.5f; }, 100), 50, 1);
    EXPECT_NEAR(FramesUntil([&] { return a() <= 0; }, 100), 24, 1);
    EXPECT_NEAR(FramesUntil([&] { return a() > 0; }, 400), 300, 1);
    EXPECT_NEAR(FramesUntil([&] { return world.activeSceneIndex() == 24; }, 100), 25, 1);
}

TEST_F(WorldMapProgress, ALockedLevelSaysWhatOpensIt) {
    WorldMapLevel* first = AddLevel(nullptr, 0);
    WorldMapLevel* second = AddLevel(first, 5);
    first->levelName = "Sugar Hills";
    struct Case {
        bool firstDone;
        int stars;
        const char* reason;
    } cases[] = {
        {false, 9, "Opens after\nSugar Hills"},  // the level before comes first, stars or not
        {true, 2, "Needs 5 stars\nYou have 2"},
        {true, 5, "Coming soon"},  // open by the rules: only a scene not in the game is left
    };
    for (const Case& c : cases) {
        first->starLevelComplete = c.firstDone;
        EXPECT_EQ(WorldMapLockedNotice::Reason(*second, c.stars), c.reason);
    }
}

TEST_F(WorldMapProgress, TheCounterShowsTwoDigitsOfTheTotal) {
    StartMap();
    struct Case {
        int total, tens, units;
    } cases[] = {{0, 0, 0}, {7, 0, 7}, {10, 1, 0}, {33, 3, 3}, {99, 9, 9}, {150, 9, 9}, {-4, 0, 0}};
    for (const Case& c : cases) {
        starCount->UpdateStarCount(c.total);
        EXPECT_EQ(Shown(), std::make_pair(c.tens, c.units)) << c.total;
    }
}

TEST_F(WorldMapProgress, StarIconsShowFilledStarsFromTheLeft) {
    WorldMapNode* node = Node("Level", {0, 0});
    Frames(1);
    EXPECT_EQ(Stars(node), "-");
    const char* expected[] = {"EEE", "FEE", "FFE", "FFF"};
    for (int n = 0; n <= 3; ++n) {
        node->ShowStars(n);
        EXPECT_EQ(Stars(node), expected[n]);
    }
    node->HideStars();
    EXPECT_EQ(Stars(node), "-");
    node->Lock();  // nothing locks a level in play, but the rule is the reverse of Unlock
    EXPECT_TRUE(node->StopSign->activeSelf());
    EXPECT_FALSE(node->MapNodeIconAnimator->enabled());
}

}  // namespace
}  // namespace nb::test
