// A screen letter riding a tumbling body: it stays over the body on screen, the body freezes
// after its sixth bump and falls again once dropped.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PlayerSceneFixture.h"
#include "level/UITextTracker.h"
#include "platform/SceneLoader.h"
#include "platform/UI.h"

namespace nb::test {
namespace {

class UITextTrackerTest : public PlayerSceneFixture {
protected:
    UITextTrackerTest() {
        // 1280 x 720 headless at 4 output pixels per canvas pixel: a 320 x 180 canvas.
        BuildScene(world, nlohmann::json::parse(R"({"objects": [
          {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
          {"name": "Canvas", "components": [{"type": "CanvasScaler", "scaleFactor": 4}],
           "children": [{"name": "Letter", "active": false, "components": [
             {"type": "Text", "text": "N", "anchor": [0, 0], "size": [8, 8]}]}]},
          {"name": "Floor", "layer": "Ground", "position": [0, -3, 0], "components": [
            {"type": "BoxCollider2D", "size": [20, 1]}]},
          {"name": "Tracker", "position": [0, 0, 0], "components": [
            {"type": "Rigidbody2D", "gravityScale": 0},
            {"type": "BoxCollider2D", "size": [0.5, 0.5]},
            {"type": "UITextTracker", "letter": "/Canvas/Letter"}]}]})"),
                   "tracker scene");
        tracker = world.FindPath(nullptr, "/Tracker")->GetComponent<UITextTracker>();
        body = tracker->GetComponent<Rigidbody2D>();
        letter = world.FindPath(nullptr, "/Canvas/Letter")->GetComponent<Text>();
    }

    UITextTracker* tracker;
    Rigidbody2D* body;
    Text* letter;
};

TEST_F(UITextTrackerTest, TheLetterShowsAndStaysOverTheBodyOnScreen) {
    Frame();
    EXPECT_TRUE(letter->gameObject()->activeSelf());
    EXPECT_TRUE(Approx(letter->position, {160, 90}));

    tracker->transform().SetPosition({5, 2, 0});
    Frame();
    EXPECT_TRUE(Approx(letter->position, {160 + 5 * 16, 90 + 2 * 16}));
}

TEST_F(UITextTrackerTest, TheBodyFreezesAfterItsSixthContactUntilTheLetterIsDropped) {
    body->gravityScale = 1;
    FramesUntil([&] { return tracker->count > 0; }, 200);
    EXPECT_EQ(tracker->count, 1) << "landing is one contact";

    tracker->count = 5;
    Frame();
    EXPECT_TRUE(body->simulated());

    // Lifted and bumped a sixth time, it hangs where it is.
    tracker->transform().SetPosition({0, 0, 0});
    tracker->count = 6;
    Frame();
    EXPECT_FALSE(body->simulated());
    const Vec2 frozen = body->position();
    Frames(10);
    EXPECT_TRUE(Approx(body->position(), frozen));
    EXPECT_GT(frozen.y, -0.1f);

    tracker->DropLetter();
    Frames(11);  // at most 0.2 s
    EXPECT_EQ(tracker->count, 0);
    EXPECT_TRUE(body->simulated());
    Frames(5);
    EXPECT_LT(body->position().y, frozen.y) << "falling again";
}

}  // namespace
}  // namespace nb::test
