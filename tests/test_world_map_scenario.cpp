// The world map scene as a player meets it, with real save files in a data folder of its own:
// the first visit, the way into Sugar Hills and back to the map with its stars, and the way
// back to the title screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "FullRun.h"
#include "WorldMapSceneFixture.h"
#include "app/GameSetup.h"
#include "common/DeveloperOptions.h"
#include "menu/Music.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "worldmap/WorldMapLevel.h"
#include "worldmap/WorldMapLevelManager.h"
#include "worldmap/WorldMapNode.h"
#include "worldmap/WorldMapNodeVisitor.h"
#include "worldmap/WorldMapStartLevel.h"
#include "worldmap/save/LevelDataFile.h"
#include "worldmap/save/WorldMapPositionFile.h"

namespace nb::test {
namespace {

constexpr int kTitle = 0, kMap = 1, kSugarHills = 5;
constexpr int kLevels = 10;
using Bytes = std::vector<unsigned char>;
// The map's buttons, as viewport points (origin bottom left).
constexpr Vec2 kStartButton{0.875f, 0.133f}, kBackButton{0.0625f, 0.889f};

TEST_F(WorldMapScene, TheFirstVisitStandsOnMolarMeadowWithOnlyItOpen) {
    world().LoadSceneNow(kMap);
    Frames(5);
    WorldMapNodeVisitor* avatar = Avatar();
    EXPECT_EQ(avatar->currentNode, Level(0)->levelNode);
    EXPECT_TRUE(WorldMapStartLevel::buttonActive);
    EXPECT_EQ(WorldMapStartLevel::levelToLoad, 1);
    EXPECT_EQ(Title(), "Molar Meadow");
    EXPECT_EQ(StarTotal(), 0);
    EXPECT_FALSE(Level(0)->levelNode->isLocked);
    for (int i = 1; i < kLevels; ++i) EXPECT_TRUE(Level(i)->levelNode->isLocked) << i;
    std::optional<std::vector<LevelStars>> stored = ReadLevelData(kLevels);
    ASSERT_TRUE(stored);
    for (const LevelStars& row : *stored)
        EXPECT_FALSE(row.starBabyTeeth || row.starEnemies || row.starLevelComplete);
    // Every way out of Molar Meadow is locked: no key moves the avatar.
    for (const char* key : {"right", "left", "up", "down"}) {
        Key(key);
        Frames(20);
        EXPECT_EQ(avatar->currentNode, Level(0)->levelNode) << key;
        EXPECT_FALSE(avatar->IsWalking()) << key;
    }
}

TEST_F(WorldMapScene, PressingTowardALockedNodeSaysWhy) {
    world().LoadSceneNow(kMap);
    Frames(5);
    GameObject* notice = world().FindPath(nullptr, "/MapUI/Notice/Panel");
    auto text = [&] {
        return notice->activeInHierarchy() ? world()
                                                 .FindPath(nullptr, "/MapUI/Notice/Panel/Label")
                                                 ->GetComponent<Text>()
                                                 ->text
                                           : std::string();
    };
    EXPECT_EQ(text(), "");
    // The way on to Sugar Hills, whose first node is locked while Molar Meadow is not done.
    const WorldMapLevel* next = Level(1);
    const char* toward = KeyToward(next);
    ASSERT_TRUE(toward);
    Key(toward);
    EXPECT_EQ(text(), "Opens after\nMolar Meadow");
    EXPECT_EQ(Avatar()->currentNode, Level(0)->levelNode);
    Frames(160);  // the notice goes after a while
    EXPECT_EQ(text(), "");
}

TEST_F(WorldMapScene, TheBackButtonsWipeLeadsToTheTitleScreen) {
    for (const char* way : {"tap", "escape", "backspace", "pad_b"}) {
        SCOPED_TRACE(way);
        world().LoadSceneNow(kMap);
        Frames(5);
        if (way == std::string_view("tap"))
            Tap(kBackButton);
        else
            Key(way);
        EXPECT_FALSE(world().FindPath(nullptr, "/MapUI")->activeSelf());
        EXPECT_FALSE(Avatar()->enabled());
        EXPECT_TRUE(FramesUntil([&] { return world().activeSceneIndex() == kTitle; }, 120));
    }
}

// Star files damaged, cut short or from a game with fewer levels, beside the saved place of a
// level further on: the avatar never stands where no way leads on and GO! cannot start.
TEST_F(WorldMapScene, TheAvatarStartsOnTheOpenLevelNearestItsSavedPlace) {
    // Molar Meadow to Saucer Skies completed: Cola Caverns is open.
    std::vector<LevelStars> played(5);
    for (int i = 0; i <= 3; ++i) played[i].starLevelComplete = true;
    ASSERT_TRUE(WriteLevelData(played));
    const Bytes fiveRows = *Files::ReadAll(data.File("/level.data"));
    struct Case {
        const char* name;
        std::optional<Bytes> stars;
        int savedLevel, standsOn;
        bool setAside;
    } cases[] = {
        {"a cut-off star file, saved on Saucer Skies", Bytes(fiveRows.begin(), fiveRows.end() - 4),
         3, 0, true},
        {"no star file, saved on Cola Caverns", std::nullopt, 4, 0, false},
        {"five rows of a game with fewer levels, saved on Cola Caverns", fiveRows, 4, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(data.File("/level.data"));
        std::filesystem::remove(data.File("/level.data.damaged-1"));
        if (c.stars) ASSERT_TRUE(Files::WriteAtomic(data.File("/level.data"), *c.stars));
        world().LoadSceneNow(kMap);  // built but not started: where its nodes lie
        const Vec3 saved = Level(c.savedLevel)->levelNode->transform().position();
        const Vec3 open = Level(c.standsOn)->levelNode->transform().position();
        ASSERT_TRUE(WriteWorldMapPosition(saved));
        WorldMapStartLevel::buttonActive = false;
        world().LoadSceneNow(kMap);
        testing::internal::CaptureStderr();  // a damaged file is set aside with a line
        Frames(5);
        testing::internal::GetCapturedStderr();

        EXPECT_EQ(data.Has("/level.data.damaged-1"), c.setAside);
        EXPECT_EQ(Avatar()->currentNode, Level(c.standsOn)->levelNode);
        EXPECT_FALSE(Level(c.standsOn)->levelNode->isLocked);
        std::optional<Vec3> position = ReadWorldMapPosition();
        ASSERT_TRUE(position);
        EXPECT_TRUE(Approx(position->xy(), open.xy()));
        EXPECT_TRUE(WorldMapStartLevel::buttonActive);
        EXPECT_EQ(WorldMapStartLevel::levelToLoad, Level(c.standsOn)->levelId);
        // A readable file keeps its stars, and the rows it lacked are added empty.
        const bool kept = c.stars && !c.setAside;
        std::optional<std::vector<LevelStars>> stored = ReadLevelData(kLevels);
        ASSERT_TRUE(stored);
        EXPECT_EQ(Files::ReadAll(data.File("/level.data"))->size(), 38u + 3 * kLevels);
        for (int i = 0; i < kLevels; ++i)
            EXPECT_EQ((*stored)[i].starLevelComplete, kept && i <= 3) << i;
    }
}

// GO! pressed while the avatar sets off from Sugar Hills, still in its area: the walk stops
// and Sugar Hills loads, never the level the avatar would have reached during the wipe.
TEST_F(WorldMapScene, GoPressedAsAWalkBeginsEntersTheLevelTheAvatarLeft) {
    std::vector<LevelStars> played(kLevels);
    played[0].starLevelComplete = true;
    played[1].starLevelComplete = true;  // Gumball Gulch is open
    int started = 0;
    for (int after = 0; after <= 8; ++after) {
        SCOPED_TRACE(after);
        ASSERT_TRUE(WriteLevelData(played));
        WorldMapStartLevel::buttonActive = false;
        world().LoadSceneNow(kMap);
        Frames(5);
        ASSERT_EQ(Avatar()->currentNode, Level(1)->levelNode);
        ASSERT_FALSE(Level(2)->levelNode->isLocked);
        Frames(1, [&] { engine().input().InjectKey("right", true); });
        Frames(after);
        Frames(1, [&] {
            engine().input().InjectKey("right", false);
            engine().input().InjectKey("return", true);
        });
        Frames(1, [&] { engine().input().InjectKey("return", false); });
        if (world().FindPath(nullptr, "/MapUI")->activeSelf()) {
            EXPECT_FALSE(WorldMapStartLevel::buttonActive) << "off Sugar Hills' area already";
            continue;
        }
        ++started;
        const Vec3 stopped = Avatar()->transform().position();
        Frames(10);
        EXPECT_TRUE(Approx(Avatar()->transform().position().xy(), stopped.xy()));
        EXPECT_FALSE(Avatar()->GetComponent<Animator>()->GetBool("Walking")) << "stands still";
        EXPECT_TRUE(FramesUntil([&] { return world().activeSceneIndex() != kMap; }, 120));
        EXPECT_EQ(world().activeSceneIndex(), kSugarHills);
        // Back to the map as the game-over screen leads there: without the level's tally.
        if (GameObject* tally = world().Find("MainGame")) world().DestroyImmediate(tally);
    }
    EXPECT_GE(started, 3) << "GO! must work in the first frames of a walk";
}

// With the developer keys on, the keys of walking still only walk.
TEST_F(WorldMapScene, WalkingWithTheDeveloperKeysOnKeepsTheStars) {
    struct DeveloperKeys {
        DeveloperKeys() { DeveloperOptions::enabled = true; }
        ~DeveloperKeys() { DeveloperOptions::enabled = false; }
    } on;
    std::vector<LevelStars> played(kLevels);
    played[0].starLevelComplete = true;
    played[1] = {true, true, true};
    ASSERT_TRUE(WriteLevelData(played));
    world().LoadSceneNow(kMap);
    Frames(5);
    for (const char* key : {"d", "a"}) {
        SCOPED_TRACE(key);
        WorldMapLevel* to = Level(key == std::string_view("d") ? 2 : 1);
        Key(key);
        ASSERT_TRUE(FramesUntil([&] { return Avatar()->currentNode == to->levelNode; }, 300));
        std::optional<std::vector<LevelStars>> stored = ReadLevelData(kLevels);
        ASSERT_TRUE(stored);
        EXPECT_TRUE((*stored)[1].starBabyTeeth && (*stored)[1].starEnemies &&
                    (*stored)[1].starLevelComplete);
    }
    EXPECT_EQ(StarTotal(), 4);
}

TEST_F(WorldMapScene, SugarHillsPlayedThroughComesBackWithItsStarsSavedAndTheNextLevelOpen) {
    // Molar Meadow done: the avatar starts on Sugar Hills, the open level nearest the middle.
    std::vector<LevelStars> played(kLevels);
    played[0].starLevelComplete = true;
    ASSERT_TRUE(WriteLevelData(played));
    world().LoadSceneNow(kMap);
    Frames(5);
    Tap(kStartButton);
    ASSERT_TRUE(PlayFullRunIn(engine(), kFullRunLevels[1]).reachedResults);
    ASSERT_EQ(world().activeSceneIndex(), kMap);
    Frames(5);

    EXPECT_EQ(StarTotal(), 4);
    EXPECT_FALSE(data.Has("/tempLevel.data"));
    std::optional<std::vector<LevelStars>> stored = ReadLevelData(kLevels);
    ASSERT_TRUE(stored);
    EXPECT_TRUE((*stored)[1].starBabyTeeth && (*stored)[1].starEnemies &&
                (*stored)[1].starLevelComplete);
    WorldMapNode* sugarHills = Level(1)->levelNode;
    EXPECT_EQ(Avatar()->currentNode, sugarHills);  // back where it left from
    Transform& stars = sugarHills->starIcons->transform();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(stars.GetChild(i)->gameObject()->activeSelf()) << i;
    EXPECT_FALSE(Level(2)->levelNode->isLocked);

    // On to Gumball Gulch. A start pressed on the way starts nothing and leaves the music on.
    Frames(120);  // the map's music has come in
    AudioSource* music = Music::MusicPlayer->musicAudioSource;
    const float volume = music->volume;
    Key("right");
    Frames(10);  // off Sugar Hills' area, not yet on Gumball Gulch's
    ASSERT_FALSE(WorldMapStartLevel::buttonActive);
    Key("return");
    Frames(10);
    ASSERT_EQ(world().activeSceneIndex(), kMap);
    EXPECT_TRUE(world().FindPath(nullptr, "/MapUI")->activeSelf());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume, volume);
    ASSERT_TRUE(FramesUntil([&] { return Avatar()->currentNode == Level(2)->levelNode; }, 600));
    Frames(2);
    EXPECT_EQ(Title(), "Gumball Gulch");
    EXPECT_EQ(WorldMapStartLevel::levelToLoad, 3);
    std::optional<Vec3> saved = ReadWorldMapPosition();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(Approx(saved->xy(), Level(2)->levelNode->transform().position().xy()));
}

}  // namespace
}  // namespace nb::test
