// The enemies placed in Sugar Hills: wired to the level's kill counter, and each keeps to the
// floor it patrols wherever the hero is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/CongratulationsEnemyHit.h"
#include "enemies/Lollipop.h"
#include "enemies/LollipopDeath.h"
#include "enemies/SweetShifterGroup.h"
#include "enemies/SweetShifterHurt.h"
#include "enemies/SweetShifterMover.h"
#include "level/GameInfo.h"
#include "platform/Engine.h"
#include "platform/World.h"

namespace nb {
namespace {

// Loads the level into a headless engine with a fixed step and seed, then checks the enemies where
// the scene puts them. The fixture's constructor loads the scene and looks up the kill counter, so
// each test starts from its own fresh engine. One test follows the references from enemy to
// counter to tally and then beats two enemies. The other runs the level for a long time with the
// hero at two places and holds the path of each collider against a table of floors.
constexpr int kSugarHills = 5;

class SugarHillsEnemiesTest : public ::testing::Test {
protected:
    SugarHillsEnemiesTest()
        : engine(EngineOptions{.headless = true, .dt = 1.0f / 60.0f, .seed = 1}) {
        engine.world().LoadSceneNow(kSugarHills);
        counter = Find("/EnemyCounter")->GetComponent<CongratulationsEnemyHit>();
    }
    GameObject* Find(const std::string& path) { return engine.world().FindPath(nullptr, path); }
    template <class T>
    std::vector<T*> All() {
        // At most one T comes from each object, in the order in which the world lists its objects.
        std::vector<GameObject*> objects;
        engine.world().AllObjects(objects);
        std::vector<T*> found;
        for (GameObject* o : objects)
            if (T* c = o->GetComponent<T>()) found.push_back(c);
        return found;
    }

    Engine engine;
    CongratulationsEnemyHit* counter = nullptr;
};

TEST_F(SugarHillsEnemiesTest, EveryEnemyCountsItsKillOnTheLevelsCounter) {
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->gameInfo, Find("/MainGame")->GetComponent<GameInfo>());
    const auto lollipops = All<LollipopDeath>();
    const auto shifters = All<SweetShifterHurt>();
    EXPECT_EQ(lollipops.size(), 2u);
    EXPECT_EQ(shifters.size(), 4u);
    for (LollipopDeath* d : lollipops) EXPECT_EQ(d->congratulationsEnemyHit, counter);
    for (SweetShifterHurt* h : shifters) EXPECT_EQ(h->congratulationsEnemyHit, counter);
    for (Lollipop* l : All<Lollipop>()) EXPECT_EQ(l->player, &Find("/Hero")->transform());
    auto* group = Find("/Level/Objects/SweetShifterGroup")->GetComponent<SweetShifterGroup>();
    // The group's member list is checked after one frame, not straight after the load. Three of
    // the four shifters belong to the group; the fourth stands alone.
    engine.Frame([] {});
    EXPECT_EQ(group->sweetShifters.size(), 3u);

    lollipops[0]->HurtEnemy();
    shifters[0]->HurtEnemy();
    // One enemy of each kind was beaten, so both must reach the counter, and the counter must have
    // passed both on to the tally.
    EXPECT_EQ(counter->totalEnemiesHit, 2);
    EXPECT_EQ(Find("/MainGame")->GetComponent<GameInfo>()->currentMobCount, 2);
}

TEST_F(SugarHillsEnemiesTest, EachEnemyKeepsToItsFloorWhereverTheHeroIs) {
    struct Floor {
        const char* path;
        // `top` is the height the underside of the collider must come down to; `left` and `right`
        // are bounds its centre must stay strictly between.
        float top, left, right;
    } const floors[] = {
        {"/Level/Objects/Lollipop/Lollipop", 8, 64, 90},          // the tunnel block
        {"/Level/Objects/Lollipop#1/Lollipop", 5, 103, 108},      // the valley
        {"/Level/Objects/SweetShifter/SweetShifter", 5, 90, 96},  // the walled pit
        {"/Level/Objects/SweetShifterGroup/Member1/SweetShifter", 8, 125, 128},
        {"/Level/Objects/SweetShifterGroup/Member2/SweetShifter", 11, 129, 132},
        {"/Level/Objects/SweetShifterGroup/Member3/SweetShifter", 14, 125, 128},
    };
    struct Spot {
        const char* name;
        float x, y;
    } const spots[] = {{"hero at the start", 4.5f, 5.55f}, {"hero on the mountain", 137, 19.55f}};
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.name);
        // As every way out of a level does, the kept tally goes before the level loads again.
        if (GameObject* tally = engine.world().Find("MainGame")) engine.world().DestroyImmediate(tally);
        engine.world().LoadSceneNow(kSugarHills);
        Find("/Hero")->transform().SetPosition({spot.x, spot.y, 0});
        // The start values lie far outside the level, so the first frame's bounds replace them.
        std::vector<float> lowest(std::size(floors), 1e9f), leftmost(std::size(floors), 1e9f),
            rightmost(std::size(floors), -1e9f);
        // 2400 frames of 1/60 second are 40 seconds of play for each spot.
        for (int frame = 0; frame < 60 * 40; ++frame) {
            engine.Frame([] {});
            for (size_t k = 0; k < std::size(floors); ++k) {
                GameObject* o = Find(floors[k].path);
                ASSERT_NE(o, nullptr) << floors[k].path;
                auto* box = o->GetComponent<Collider2D>();
                const Bounds b = box->bounds();
                // Only the lowest underside matters: a hop raises the box and leaves the minimum
                // alone, while a fall from the floor lowers it for good.
                lowest[k] = std::min(lowest[k], b.min().y);
                leftmost[k] = std::min(leftmost[k], b.center.x);
                rightmost[k] = std::max(rightmost[k], b.center.x);
            }
        }
        for (size_t k = 0; k < std::size(floors); ++k) {
            SCOPED_TRACE(floors[k].path);
            // Near, not just above: for a top of 8 the minimum must lie between 7.95 and 8.05,
            // which also catches an enemy that never came down to its floor.
            EXPECT_NEAR(lowest[k], floors[k].top, 0.05f) << "it left its floor";
            EXPECT_GT(leftmost[k], floors[k].left);
            EXPECT_LT(rightmost[k], floors[k].right);
            EXPECT_GT(rightmost[k] - leftmost[k], 0.5f) << "it went nowhere";
        }
    }
}

}  // namespace
}  // namespace nb
