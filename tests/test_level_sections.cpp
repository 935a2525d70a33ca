// Trigger areas that switch level sections: what was beaten stays beaten, what was running
// comes back running, and the once-only kind switches once.
#include <vector>

#include "HeroEnemyFixture.h"
#include "enemies/Lollipop.h"
#include "enemies/LollipopDeath.h"
#include "objects/LevelObjectEnabler.h"
#include "objects/LevelObjectEnablerSceneObject.h"
#include "platform/Animator.h"

namespace nb::test {
namespace {

class LevelSectionTest : public HeroEnemyFixture {
protected:
    /// A trigger area at x on the floor.
    template <class T>
    T* Area(float x) {
        GameObject* o = Object("Area", {x, 1, 0});
        o->layer = physics.LayerFromName("CameraArea");
        auto* box = o->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = {1, 2};
        T* t = o->AddComponent<T>();
        world.Activate({o});
        return t;
    }

    /// Walks the hero into the area at x (from a place outside every area).
    void Enter(float x) {
        body->SetPosition({x - 3, 0.5f});
        Frames(2);
        body->SetPosition({x, 0.5f});
        Frames(2);
    }
};

// A section switched off and on again: its beaten lollipop stays off, the other one comes
// back awake.
TEST_F(LevelSectionTest, ASectionSwitchedOffAndOnKeepsItsBeatenEnemiesBeaten) {
    GameObject* section = Object("Section", {0, 0, 0});
    world.Activate({section});
    // The prefab's root holds the lollipop and its bursts; the lollipop is its child.
    GameObject* beatenRoot = Instantiate(world, "prefabs/Lollipop.json", 12, 0);
    GameObject* aliveRoot = Instantiate(world, "prefabs/Lollipop.json", 16, 0);
    for (GameObject* o : {beatenRoot, aliveRoot}) o->transform().SetParent(&section->transform());
    GameObject* beaten = world.FindPath(beatenRoot, "Lollipop");
    GameObject* alive = world.FindPath(aliveRoot, "Lollipop");
    Frames(5);
    beaten->GetComponent<LollipopDeath>()->HurtEnemy();
    Frames(5);
    ASSERT_FALSE(beaten->activeSelf());

    auto* off = Area<LevelObjectEnablerSceneObject>(4);
    off->objects = {section};
    off->enable = false;
    auto* on = Area<LevelObjectEnablerSceneObject>(-4);
    on->objects = {section};
    Enter(4);
    EXPECT_FALSE(section->activeInHierarchy());
    Enter(-4);
    EXPECT_TRUE(section->activeInHierarchy());
    EXPECT_FALSE(beaten->activeInHierarchy()) << "still beaten";
    EXPECT_TRUE(alive->activeInHierarchy());
    EXPECT_TRUE(alive->GetComponent<Lollipop>()->isActiveAndEnabled());
    EXPECT_EQ(counter->totalEnemiesHit, 1) << "no kill counted twice";
}

// The animator list switches on every entry; the scene-object list with enableOnce only on
// the first.
TEST_F(LevelSectionTest, OnlyTheOnceOnlyKindIgnoresLaterEntries) {
    GameObject* a = Object("Animated", {0, 20, 0});
    Animator* animator = a->AddComponent<Animator>();
    GameObject* b = Object("Plain", {0, 20, 0});
    world.Activate({a, b});
    auto* every = Area<LevelObjectEnabler>(4);
    every->objects = {animator};
    every->enable = false;
    auto* once = Area<LevelObjectEnablerSceneObject>(4);
    once->objects = {b};
    once->enable = false;
    once->enableOnce = true;
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        a->SetActive(true);
        b->SetActive(true);
        Enter(4);
        EXPECT_FALSE(a->activeSelf());
        EXPECT_EQ(b->activeSelf(), entry == 1) << "switched the first time only";
        body->SetPosition({-8, 0.5f});
        Frames(2);
    }
    EXPECT_TRUE(once->hasEnabled);
}

}  // namespace
}  // namespace nb::test
