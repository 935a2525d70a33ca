// The ending's guide walk over a small floor: the hero's controls go off exactly while the
// guide speaks, its line is typed at a letter per tenth of a second, and the guide goes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "HeroLevelFixture.h"
#include "platform/SceneLoader.h"

namespace nb::test {
namespace {

constexpr const char* kLine = "Well done!";

// The guide walks right through three stops; the panel starts hidden.
constexpr const char* kEnding = R"({"objects": [
  {"name": "Panel", "active": false, "components": [{"type": "CanvasScaler"}],
   "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
  {"name": "Stopper"},
  {"name": "Node0", "position": [2, 1, 0], "components": [
     {"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 2]},
     {"type": "EndingNode_0", "nextNode": "/Node1", "mobileInput": "/Hero",
      "platformController": "/Hero", "UI": "/Panel", "UIText": "/Panel/Text",
      "text": "Well done!"}]},
  {"name": "Node1", "active": false, "position": [4, 1, 0], "components": [
     {"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 2]},
     {"type": "EndingNode_1", "nextNode": "/Node2", "mobileInput": "/Hero",
      "platformController": "/Hero", "UI": "/Panel", "inputDisabler": "/Stopper"}]},
  {"name": "Node2", "active": false, "position": [6, 1, 0], "components": [
     {"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 2]},
     {"type": "EndingNode_02"}]},
  {"name": "Guide", "position": [-2, 1, 0], "components": [
     {"type": "Rigidbody2D", "gravityScale": 0},
     {"type": "SpriteRenderer"},
     {"type": "WisdomToothMover", "wisdomToothNode": "/Node0", "speed": 4}],
   "children": [{"name": "Feel", "tag": "WisdomTooth", "components": [
     {"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 0.5]}]}]}
]})";

class EndingWalk : public HeroLevelFixture {
protected:
    EndingWalk() {
        HeroOnFloor(-6);
        BuildScene(world, nlohmann::json::parse(kEnding), "ending walk");
        guide = world.FindPath(nullptr, "/Guide");
        panel = world.FindPath(nullptr, "/Panel/Text")->GetComponent<Text>();
    }
    bool ControlsOn() const { return mobileInput->enabled() && controller->enabled(); }

    GameObject* guide = nullptr;
    Text* panel = nullptr;
};

TEST_F(EndingWalk, ControlsAreOffExactlyWhileTheGuideSpeaksAndLettersComeATenthApart) {
    // Frame (0.02 s) of each change, counted from the scene's start.
    int speechStart = -1, lastLetter = -1, controlsBack = -1, gone = -1;
    std::vector<int> letterFrames;
    size_t shown = 0;
    for (int frame = 0; frame < 50 * 20 && gone < 0; ++frame) {
        Frames(1);
        const bool on = ControlsOn();
        if (speechStart < 0 && !on) speechStart = frame;
        if (speechStart >= 0 && controlsBack < 0 && on) controlsBack = frame;
        if (controlsBack >= 0) EXPECT_TRUE(on) << "frame " << frame;
        if (panel->text.size() > shown) {
            shown = panel->text.size();
            letterFrames.push_back(frame);
            if (shown == std::strlen(kLine)) lastLetter = frame;
        }
        if (!guide->activeSelf()) gone = frame;
    }
    ASSERT_GE(speechStart, 0) << "the guide never reached its first stop";
    ASSERT_EQ(letterFrames.size(), std::strlen(kLine));
    EXPECT_EQ(panel->text, kLine);
    // The talk starts 0.1 s after arrival, then one letter every 0.1 s.
    EXPECT_NEAR(letterFrames[0] - speechStart, 5, 1);
    for (size_t i = 1; i < letterFrames.size(); ++i)
        EXPECT_NEAR(letterFrames[i] - letterFrames[i - 1], 5, 1) << "letter " << i;
    ASSERT_GE(controlsBack, 0) << "the hero never got the controls back";
    // The last letter stands 0.1 s plus 1 s, then the guide walks the 2 units to the next
    // stop at 4 per second: the controls come back only there.
    EXPECT_GE(controlsBack - lastLetter, 55);
    EXPECT_LE(controlsBack - lastLetter, 55 + 30);
    EXPECT_FALSE(world.FindPath(nullptr, "/Stopper")->activeSelf());
    EXPECT_FALSE(world.FindPath(nullptr, "/Panel")->activeSelf());
    // A second after reaching its last stop the guide is gone.
    ASSERT_GE(gone, 0) << "the guide never left";
    EXPECT_GE(gone - controlsBack, 50);
}

}  // namespace
}  // namespace nb::test
