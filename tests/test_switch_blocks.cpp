// Switch blocks: a bump from below or an attack flips the level-wide switch, every switch
// block shows it and the two block layers trade places; a gumball works a switch once per
// touch; a new scene load starts the switch off. Breakable blocks: the dive breaks a stack
// of them one after another; a plain landing breaks nothing.
#include <memory>
#include <nlohmann/json.hpp>

#include "HeroLevelFixture.h"
#include "enemies/GumballMachineProjectile.h"
#include "level/BreakableBlock.h"
#include "level/SwitchBlock.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/Tilemap.h"

namespace nb::test {
namespace {

class SwitchBlockTest : public HeroLevelFixture {
protected:
    SwitchBlockTest() {
        // The switch outlives scenes, and so it outlives tests.
        SwitchBlock::switchOn = false;
        HeroOnFloor(-12);
        BuildScene(world, nlohmann::json::parse(R"({"objects": [
          {"name": "Level", "children": [{"name": "SwitchOn"}, {"name": "SwitchOff"}]},
          {"prefab": "prefabs/SwitchBlock.json", "name": "A", "position": [0, 4, 0]},
          {"prefab": "prefabs/SwitchBlock.json", "name": "B", "position": [8, 4, 0]}]})"),
                   "switch blocks");
        on = world.FindPath(nullptr, "/Level/SwitchOn");
        off = world.FindPath(nullptr, "/Level/SwitchOff");
        a = world.FindPath(nullptr, "/A")->GetComponent<SwitchBlock>();
        b = world.FindPath(nullptr, "/B")->GetComponent<SwitchBlock>();
        Frames(2);
    }

    /// A small sensor body on the hero's layer put into the switch's hit area at `offset`
    /// (a sensor, so that the block's solid box does not push it about).
    GameObject* Probe(const SwitchBlock* s, Vec2 offset) {
        GameObject* o = Object("Probe", Vec3(s->transform().position().xy() + offset));
        o->layer = physics.LayerFromName("Player");
        o->AddComponent<Rigidbody2D>()->gravityScale = 0;
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = {0.2f, 0.2f};
        box->isTrigger = true;
        world.Activate({o});
        return o;
    }

    bool Shows(const SwitchBlock* s, bool state) const {
        return s->spriterenderer->sprite == (state ? s->switchOnSprite : s->switchOffSprite);
    }
    /// Every block shows `state` and only that state's layer is there.
    void ExpectState(bool state) {
        EXPECT_EQ(SwitchBlock::switchOn, state);
        EXPECT_TRUE(Shows(a, state));
        EXPECT_TRUE(Shows(b, state));
        EXPECT_EQ(on->activeSelf(), state);
        EXPECT_EQ(off->activeSelf(), !state);
    }

    GameObject* on = nullptr;
    GameObject* off = nullptr;
    SwitchBlock* a = nullptr;
    SwitchBlock* b = nullptr;
};

TEST_F(SwitchBlockTest, StartsOffWithTheOnBlocksAway) { ExpectState(false); }

TEST_F(SwitchBlockTest, ABumpFromBelowOrAnAttackFlipsItOtherTouchesDoNot) {
    // Touches from 0.65 units away at an angle from straight down (degrees).
    const struct {
        const char* name;
        float degrees;
        bool attacking;
        bool flips;
        const char* state;
    } cases[] = {
        {"straight from below", 0, false, true, "move"},
        {"37 degrees off", 37, false, true, "move"},
        {"40 degrees off", 40, false, false, "idle"},
        {"from the side", 90, false, false, "idle"},
        {"from above", 180, false, false, "idle"},
        {"from the side, attacking", 90, true, true, "moveDown"},
        {"from above, attacking", 180, true, true, "moveDown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool before = SwitchBlock::switchOn;
        state->playerAction = c.attacking ? PlayerAction::Attack : PlayerAction::Idle;
        const float r = c.degrees * 3.14159265f / 180;
        GameObject* probe = Probe(a, Vec2{std::sin(r), -std::cos(r)} * 0.65f);
        Frames(3);
        state->playerAction = PlayerAction::Idle;
        EXPECT_EQ(SwitchBlock::switchOn, before != c.flips);
        EXPECT_EQ(a->switchAnimator->currentStateName(), c.state);
        world.DestroyImmediate(probe);
        Frames(45);  // the animation and the smash's pause end
        ExpectState(SwitchBlock::switchOn);
        EXPECT_TRUE(a->switchHitCollider->enabled()) << "ready again";
    }
}

TEST_F(SwitchBlockTest, TwoHitsAtOnceFlipTwiceAndEveryBlockShowsTheOutcome) {
    GameObject* p = Probe(a, {0, -0.65f});
    GameObject* q = Probe(b, {0, -0.65f});
    Frames(3);
    EXPECT_FALSE(SwitchBlock::switchOn);
    Frames(20);
    ExpectState(false);
    world.DestroyImmediate(p);
    world.DestroyImmediate(q);
}

TEST_F(SwitchBlockTest, ABlockSwitchedOffMissesNothingAndTheOthersStillFollow) {
    b->gameObject()->SetActive(false);
    a->GumballShot();
    Frames(20);
    EXPECT_TRUE(SwitchBlock::switchOn);
    EXPECT_TRUE(Shows(a, true)) << "the registry kept the block that stayed on";
    b->gameObject()->SetActive(true);
    ExpectState(true);
}

TEST_F(SwitchBlockTest, AGumballWorksTheSwitchOncePerTouch) {
    GameObject* machine = Object("Machine", {2.5f, 4, 0});
    world.Activate({machine});
    GameObject* gumball = Instantiate(world, "prefabs/Gumball.json", 2.5f, 4);
    gumball->transform().SetParent(&machine->transform());
    auto* projectile = gumball->GetComponent<GumballMachineProjectile>();
    projectile->platformLayer = Mask({"Ground"});
    gumball->SetActive(true);
    Frame();
    projectile->Fire({-1, 0}, machine);  // at A, from its right
    FramesUntil([&] { return !gumball->activeSelf(); }, 300);
    EXPECT_FALSE(gumball->activeSelf()) << "burst on the block";
    EXPECT_TRUE(SwitchBlock::switchOn) << "one flip, not two";
    Frames(20);
    ExpectState(true);
}

// A block that stays in place: the level scene loaded again, by a retry or by a new game in
// the same process, starts the switch off.
TEST(SwitchBlockScene, ANewLoadOfTheLevelStartsTheSwitchOff) {
    for (const bool newGame : {false, true}) {
        SCOPED_TRACE(newGame ? "a new game" : "a retry");
        auto engine = std::make_unique<Engine>(EngineOptions{.headless = true, .dt = 1.0f / 60});
        engine->world().LoadSceneNow(6);
        auto* block = engine->world()
                          .FindPath(nullptr, "/Level/Objects/SwitchBlock")
                          ->GetComponent<SwitchBlock>();
        block->GumballShot();
        for (int i = 0; i < 30; ++i) engine->Frame();
        ASSERT_TRUE(SwitchBlock::switchOn);
        if (newGame) {
            engine.reset();
            engine = std::make_unique<Engine>(EngineOptions{.headless = true, .dt = 1.0f / 60});
        }
        World& world = engine->world();
        world.LoadSceneNow(6);
        EXPECT_FALSE(SwitchBlock::switchOn);
        EXPECT_EQ(SwitchBlock::switches.size(), 2u) << "only this load's blocks";
        EXPECT_FALSE(world.FindPath(nullptr, "/Level/SwitchOn")->activeSelf());
        EXPECT_TRUE(world.FindPath(nullptr, "/Level/SwitchOff")->activeSelf());
    }
}

// In the level: the hero stands on the blocks of the state that is on and falls through
// those of the other, as their layers' colliders come and go.
TEST(SwitchBlockScene, TheHeroStandsOnBlocksThatAreThereAndFallsThroughThoseAway) {
    Engine engine(EngineOptions{.headless = true, .dt = 1.0f / 60});
    World& world = engine.world();
    world.LoadSceneNow(6);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    };
    GameObject* hero = world.FindPath(nullptr, "/Hero");
    auto* body = hero->GetComponent<Rigidbody2D>();
    auto* block =
        world.FindPath(nullptr, "/Level/Objects/SwitchBlock")->GetComponent<SwitchBlock>();
    frames(60);
    const float floorTop = 11;
    // On top of the gate of "off" blocks (x 177), ten blocks high.
    hero->transform().SetPosition({177.5f, floorTop + 10 + 0.55f, 0});
    frames(30);
    EXPECT_NEAR(body->position().y, floorTop + 10.55f, 0.05f) << "stands on the gate";
    block->GumballShot();
    frames(90);
    EXPECT_NEAR(body->position().y, floorTop + 0.55f, 0.05f) << "fell through the opened gate";
    // On the single "on" block at x 180, there while the switch is on.
    hero->transform().SetPosition({180.5f, floorTop + 1.55f, 0});
    frames(30);
    EXPECT_NEAR(body->position().y, floorTop + 1.55f, 0.05f) << "stands on the shield";
    block->GumballShot();
    frames(60);
    EXPECT_NEAR(body->position().y, floorTop + 0.55f, 0.05f) << "the shield went from under it";
}

class BreakableBlockTest : public HeroLevelFixture {
protected:
    BreakableBlockTest() {
        HeroOnFloor(-6);
        for (int i = 0; i < 2; ++i)
            column[i] = Instantiate(world, "prefabs/BreakableBlock.json", 0, 0.5f + i);
        Frames(2);
    }
    /// Drops the hero onto the column, diving head first or just falling.
    void DropOntoColumn(bool diving) {
        body->SetPosition({0, 3.2f});
        body->SetVelocity({0, 0});
        if (diving) {
            controller->SetEnabled(false);
            attack->SetEnabled(true);
            state->playerAction = PlayerAction::Attack;
        }
        Frames(40);
    }
    int Standing() const {
        int n = 0;
        for (GameObject* b : column) n += world.FindPath(b, "Block")->activeSelf();
        return n;
    }
    GameObject* column[2] = {};
};

TEST_F(BreakableBlockTest, APlainLandingBreaksNothing) {
    DropOntoColumn(false);
    EXPECT_EQ(Standing(), 2);
    EXPECT_NEAR(heroPosition().y, 2.5f, 0.1f) << "on top of the stack";
}

// The hero lands on each block in turn while the dive's landing pause still counts as the
// attack.
TEST_F(BreakableBlockTest, TheDiveBreaksTheStackBlockAfterBlockDownToTheFloor) {
    DropOntoColumn(true);
    EXPECT_EQ(Standing(), 0);
    EXPECT_LT(heroPosition().y, 1.0f) << "on the floor";
    for (GameObject* b : column)
        EXPECT_TRUE(world.FindPath(b, "Crumbs")->GetComponent<ParticleSystem>()->particleCount() >
                    0);
}

}  // namespace
}  // namespace nb::test
