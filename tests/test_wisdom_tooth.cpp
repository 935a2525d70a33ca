// The guide's animation requests and facing, and the area that stops the hero for a lesson.
#include <gtest/gtest.h>

#include "HeroLevelFixture.h"
#include "platform/Animator.h"
#include "platform/SceneLoader.h"
#include "story/WisdomToothMover.h"
#include "story/WisdomToothPlayerInputDisable.h"

namespace nb::test {
namespace {

// A guide at x = 3 and a trigger area at x = -3 stand on either side of a hero placed at x = 0, so
// one scene serves the animation, facing and lesson tests. The area's four references name
// "/Hero", which this JSON does not create: the fixture has to put the hero in the world before
// building it.
constexpr const char* kGuide = R"({"objects": [
  {"name": "Guide", "position": [3, 0.5, 0], "components": [
     {"type": "Rigidbody2D", "gravityScale": 0},
     {"type": "SpriteRenderer", "sprite": "sprites/wisdom_tooth.png#0"},
     {"type": "Animator", "controller": "animations/wisdom_tooth.controller.json"},
     {"type": "WisdomToothMover"}]},
  {"name": "Stop", "position": [-3, 0.75, 0], "components": [
     {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 1.5]},
     {"type": "WisdomToothPlayerInputDisable", "mobileInput": "/Hero",
      "platformController": "/Hero", "playerState": "/Hero", "rb2d": "/Hero"}]}
]})";

class Guide : public HeroLevelFixture {
protected:
    Guide() {
        HeroOnFloor(0);
        BuildScene(world, nlohmann::json::parse(kGuide), "guide");
        GameObject* guide = world.FindPath(nullptr, "/Guide");
        mover = guide->GetComponent<WisdomToothMover>();
        animator = guide->GetComponent<Animator>();
        sprite = guide->GetComponent<SpriteRenderer>();
        stop = world.FindPath(nullptr, "/Stop")->GetComponent<WisdomToothPlayerInputDisable>();
        Frames(2);
    }
    WisdomToothMover* mover = nullptr;
    Animator* animator = nullptr;
    SpriteRenderer* sprite = nullptr;
    WisdomToothPlayerInputDisable* stop = nullptr;
};

// "Idle" follows "Talk" after two frames, inside the tenth of a second, and so has to replace it.
TEST_F(Guide, OnlyTheLastAnimationAskedForWithinATenthIsPlayed) {
    mover->AnimationChange("Talk");
    Frames(2);
    mover->AnimationChange("Idle");
    bool talked = false;
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        // Sampled every frame and accumulated, because a "Talk" that played briefly and gave way
        // to "Idle" would leave no trace in the final state.
        talked |= animator->IsInState("Talk");
    }
    EXPECT_FALSE(talked) << "the cancelled request still fired";
    EXPECT_TRUE(animator->IsInState("Idle")) << animator->currentStateName();

    // A request left alone does reach "Talk", so the check above cannot pass merely because that
    // state is unreachable.
    mover->AnimationChange("Talk");
    Seconds(0.3f);
    EXPECT_TRUE(animator->IsInState("Talk")) << animator->currentStateName();
}

TEST_F(Guide, FacesWhereverTheHeroStands) {
    mover->LookAt(hero);
    EXPECT_TRUE(sprite->flipX) << "the hero stands to the guide's left";
    body->SetPosition({6, 0.5f});
    // Facing is checked only after a fresh LookAt, with the hero now at x = 6, right of the guide.
    Frames(1);
    mover->LookAt(hero);
    EXPECT_FALSE(sprite->flipX);
}

TEST_F(Guide, TheLessonAreaStopsTheHeroAndTakesTheControls) {
    // This touch is never ended, so the run is still being asked for when the final velocity is
    // checked.
    Touch(1, TouchPhase::Began, kLeftButton);
    Frames(10);
    ASSERT_LT(body->velocity().x, -1) << "the hero runs toward the area";
    // The cap of 200 frames turns a hero who never arrives into a failure instead of an endless
    // loop.
    for (int i = 0; i < 200 && !stop->hasDisabled; ++i) Frames(1);
    ASSERT_TRUE(stop->hasDisabled) << "the hero never reached the area";
    EXPECT_FALSE(mobileInput->enabled());
    EXPECT_FALSE(controller->enabled());
    EXPECT_EQ(state->playerAction, PlayerAction::Idle);
    Seconds(0.5f);
    EXPECT_NEAR(body->velocity().x, 0, 0.01f) << "the held run no longer moves the hero";
}

}  // namespace
}  // namespace nb::test
