#pragma once
// The farewell: the guide tells the hero what lies ahead (the panel's skip button cuts each
// line short), then opens the way to the exit.
#include "story/WisdomToothLessonNode.h"

namespace nb {

class WisdomToothNode07 : public WisdomToothLessonNode {
    NB_COMPONENT(WisdomToothNode07)
public:
    // Tuning (set in prefabs)
    /// Where the exit is moved when the way opens (world position, units).
    Vec3 exitPos;

    // Parts (set in prefabs)
    Ref<GameObject> skipButton;
    /// The level exit's object (it carries Exit).
    Ref<GameObject> exit;

    // Run time
    bool openDoor = false;
    bool skip = false;

    void StartNode() override;
    void ExitNode() override {}
    void DoNode() override;

    /// The skip button: cuts the line being typed short, and hides itself.
    void Skip();

private:
    Routine Lesson();
};

}  // namespace nb
