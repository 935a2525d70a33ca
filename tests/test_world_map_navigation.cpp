// Walking the world map: where the avatar starts, the moves a direction starts, the turns it
// takes by itself at bends, and what a level node's area does as the avatar comes and goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "WorldMapFixture.h"
#include "worldmap/WorldMapLevelTransition.h"
#include "worldmap/save/WorldMapPositionFile.h"

namespace nb::test {
namespace {

using D = WorldMapDirection;

class WorldMapWalk : public WorldMapFixture {
protected:
    void Press(WorldMapNodeVisitor* avatar, D direction) {
        switch (direction) {
            case D::UP:
                avatar->DirectionInputUp();
                break;
            case D::DOWN:
                avatar->DirectionInputDown();
                break;
            case D::LEFT:
                avatar->DirectionInputLeft();
                break;
            case D::RIGHT:
                avatar->DirectionInputRight();
                break;
        }
    }
    /// Walks until the avatar stands (at most 5 s).
    void WalkUntilStill(WorldMapNodeVisitor* avatar) {
        Frames(1);
        FramesUntil([&] { return !avatar->IsWalking(); }, 250);
    }
    static Vec2 At(const WorldMapNodeVisitor* avatar) {
        return avatar->transform().position().xy();
    }
};

TEST_F(WorldMapWalk, OnAFirstRunTheAvatarSnapsOntoItsFirstNodeAndSavesIt) {
    WorldMapNode* node = Node("Level", {1, 2});
    WorldMapLevel* level = Level(node, 2);
    level->stars = 2;
    WorldMapNodeVisitor* avatar = Avatar({1.1f, 2.05f});  // inside the area, off its centre
    Frames(2);
    EXPECT_EQ(avatar->currentNode, node);
    EXPECT_TRUE(Approx(At(avatar), {1, 2}));
    std::optional<Vec3> saved = ReadWorldMapPosition();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(Approx(saved->xy(), {1, 2}));
    // The level's area arms the start button and shows the stars.
    EXPECT_TRUE(WorldMapStartLevel::buttonActive);
    EXPECT_EQ(WorldMapStartLevel::levelToLoad, 2);
    EXPECT_EQ(Stars(node), "FFE");
}

TEST_F(WorldMapWalk, TheAvatarStartsOnTheSavedNode) {
    ASSERT_TRUE(WriteWorldMapPosition({4, 0, 0}));
    Node("Start", {0, 0});
    WorldMapNode* saved = Node("Saved", {4, 0});
    WorldMapNodeVisitor* avatar = Avatar({0, 0});
    Frames(2);
    EXPECT_EQ(avatar->currentNode, saved);
    EXPECT_TRUE(Approx(At(avatar), {4, 0}));
    EXPECT_FALSE(avatar->IsWalking());
}

// Stars lost to a damaged file, a place saved on a path node, a map that changed: the saved
// place is no open level node, and the avatar starts on the open level node nearest to it,
// which is saved in its turn.
TEST_F(WorldMapWalk, ASavedPlaceOnNoOpenLevelNodeGivesWayToTheNearestOpenOne) {
    struct Case {
        const char* name;
        Vec2 saved;   // from the start of the case's stretch
        Vec2 stands;  // west (1, 0) or east (10, 0)
    } cases[] = {
        {"a locked level node nearer the west", {4, 0}, {1, 0}},
        {"a path node nearer the east", {7, 0}, {10, 0}},
        {"no node at all", {9, 2}, {10, 0}},
        {"the open west", {1, 0}, {1, 0}},
        {"the open east", {10, 0}, {10, 0}},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldMapStartLevel::buttonActive = false;
        // West (open) - Locked - bend - East (open), three units apart.
        Vec2 base{30.0f * ++run, 0};
        WorldMapNode* west = Node("West", base + Vec2{1, 0}, false, true);
        WorldMapNode* locked = Node("Locked", base + Vec2{4, 0}, false, true);
        WorldMapNode* bend = Node("Bend", base + Vec2{7, 0}, true, true);
        WorldMapNode* east = Node("East", base + Vec2{10, 0}, false, true);
        Link(west, D::RIGHT, locked);
        Link(locked, D::RIGHT, bend);
        Link(bend, D::RIGHT, east);
        WorldMapLevel* westLevel = Level(west, 2);
        WorldMapLevel* lockedLevel = Level(locked, 3, westLevel);  // west is not complete
        WorldMapLevel* eastLevel = Level(east, 4);
        ASSERT_TRUE(WriteWorldMapPosition(Vec3(base + c.saved)));
        // The avatar before the levels' keeper, as in the map: its start comes first.
        WorldMapNodeVisitor* avatar = Avatar(base);
        avatar->levelManager = LevelManager({westLevel, lockedLevel, eastLevel});
        Frames(2);

        ASSERT_TRUE(locked->isLocked);
        WorldMapNode* expected = c.stands.x == 1 ? west : east;
        EXPECT_EQ(avatar->currentNode, expected);
        EXPECT_TRUE(Approx(At(avatar), base + c.stands));
        EXPECT_FALSE(avatar->IsWalking());
        std::optional<Vec3> saved = ReadWorldMapPosition();
        ASSERT_TRUE(saved);
        EXPECT_TRUE(Approx(saved->xy(), base + c.stands));
        EXPECT_TRUE(WorldMapStartLevel::buttonActive);
        EXPECT_EQ(WorldMapStartLevel::levelToLoad, expected == west ? 2 : 4);
        for (GameObject* o :
             {west->gameObject(), locked->gameObject(), bend->gameObject(), east->gameObject(),
              avatar->gameObject(), avatar->levelManager->gameObject()})
            world.Destroy(o);
        Frames(1);
    }
}

// Without the levels' keeper to move it (or placed there by the scene), an avatar on a locked
// level's node still cannot start that level.
TEST_F(WorldMapWalk, ALockedLevelsAreaNeverArmsTheStartButton) {
    WorldMapNode* node = Node("Locked", {1, 2}, false, true);
    Level(node, 2);
    WorldMapNodeVisitor* avatar = Avatar({1, 2});
    GameObject* start = world.CreateObject("Start");
    auto* button = start->AddComponent<WorldMapStartLevel>();
    button->nodeVisitor = avatar;
    world.Activate({start});
    Frames(2);
    EXPECT_EQ(avatar->currentNode, node);
    EXPECT_FALSE(WorldMapStartLevel::buttonActive);
    EXPECT_EQ(Stars(node), "-");
    WorldMapLevelTransition::forward = false;
    button->LoadLevelButtonPressed();
    EXPECT_FALSE(WorldMapLevelTransition::forward);
    EXPECT_TRUE(avatar->enabled());
}

TEST_F(WorldMapWalk, LeavingALevelsAreaDisarmsTheStartButtonAndHidesTheStars) {
    WorldMapNode* a = Node("A", {0, 0});
    WorldMapNode* b = Node("B", {3, 0});
    Link(a, D::RIGHT, b);
    Level(a, 2);
    WorldMapNodeVisitor* avatar = Avatar({0, 0});
    Frames(2);
    ASSERT_TRUE(WorldMapStartLevel::buttonActive);
    Press(avatar, D::RIGHT);
    WalkUntilStill(avatar);
    EXPECT_EQ(avatar->currentNode, b);
    EXPECT_FALSE(WorldMapStartLevel::buttonActive);
    EXPECT_EQ(Stars(a), "-");
    EXPECT_EQ(avatar->lastDirectionInput, D::RIGHT);
}

// A bend at (0, 0) with an arm three units away in each direction; the avatar comes from one
// arm and takes whatever turn the bend offers.
TEST_F(WorldMapWalk, PathNodesTurnTheAvatarByThemselves) {
    enum Arm { None, Open, Locked };
    struct Case {
        const char* name;
        D from;       // the arm the avatar starts on
        Arm arms[4];  // UP, DOWN, LEFT, RIGHT (the start arm is always open)
        Vec2 ends;
    } cases[] = {
        {"right into a bend open above", D::LEFT, {Open, None, Open, None}, {0, 3}},
        {"right into a bend open above and below goes up",
         D::LEFT,
         {Open, Open, Open, None},
         {0, 3}},
        {"right into a bend open below", D::LEFT, {None, Open, Open, None}, {0, -3}},
        {"right into a bend whose upper arm is locked",
         D::LEFT,
         {Locked, Open, Open, None},
         {0, -3}},
        {"up into a bend open left and right goes left",
         D::DOWN,
         {None, Open, Open, Open},
         {-3, 0}},
        {"up into a bend open right", D::DOWN, {None, Open, None, Open}, {3, 0}},
        {"no open arm across: it stops on the bend", D::LEFT, {Locked, None, Open, Open}, {0, 0}},
    };
    const Vec2 offsets[4] = {{0, 3}, {0, -3}, {-3, 0}, {3, 0}};
    const D toward[4] = {D::DOWN, D::UP, D::RIGHT, D::LEFT};  // from each arm to the bend
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec2 base{20.0f * ++run, 0};  // each case on a stretch of its own
        WorldMapNode* bend = Node("Bend", base, true);
        std::vector<GameObject*> made{bend->gameObject()};
        for (int a = 0; a < 4; ++a) {
            if (c.arms[a] == None) continue;
            WorldMapNode* arm = Node("Arm", base + offsets[a], false, c.arms[a] == Locked);
            Link(bend, static_cast<D>(a), arm);
            made.push_back(arm->gameObject());
        }
        WorldMapNodeVisitor* avatar = Avatar(base + offsets[static_cast<int>(c.from)]);
        made.push_back(avatar->gameObject());
        Frames(2);
        Press(avatar, toward[static_cast<int>(c.from)]);
        WalkUntilStill(avatar);
        EXPECT_TRUE(Approx(At(avatar), base + c.ends))
            << At(avatar).x - base.x << ", " << At(avatar).y - base.y;
        for (GameObject* o : made) world.Destroy(o);
        std::filesystem::remove(data.File("/worldMapPosition.data"));  // each case a first run
        Frames(1);
    }
}

TEST_F(WorldMapWalk, ALockedOrMissingNeighbourStartsNoMove) {
    WorldMapNode* here = Node("Here", {0, 0});
    WorldMapNode* locked = Node("Locked", {3, 0}, false, true);
    Link(here, D::RIGHT, locked);
    WorldMapNodeVisitor* avatar = Avatar({0, 0});
    Frames(2);
    for (D d : {D::RIGHT, D::DOWN}) {
        Press(avatar, d);
        Frames(10);
        EXPECT_TRUE(Approx(At(avatar), {0, 0}));
        EXPECT_FALSE(avatar->updatedLastDirection);
        EXPECT_EQ(avatar->lastDirectionInput, D::UP);
    }
}

TEST_F(WorldMapWalk, PressesWhileWalkingAreIgnored) {
    WorldMapNode* here = Node("Here", {0, 0});
    WorldMapNode* right = Node("Right", {3, 0});
    WorldMapNode* up = Node("Up", {0, 3});
    Link(here, D::RIGHT, right);
    Link(here, D::UP, up);
    WorldMapNodeVisitor* avatar = Avatar({0, 0});
    Frames(2);
    Press(avatar, D::RIGHT);
    Frames(3);
    Press(avatar, D::UP);
    EXPECT_EQ(avatar->lastDirectionInput, D::RIGHT);
    // Three units at five a second: 0.6 s, give or take the step that enters the area.
    int frames = FramesUntil([&] { return !avatar->IsWalking(); }, 250);
    EXPECT_EQ(avatar->currentNode, right);
    EXPECT_NEAR(frames + 3, 28, 2);
}

}  // namespace
}  // namespace nb::test
