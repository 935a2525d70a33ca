#pragma once
// The attack lesson: a sweet shifter comes out, the dive is shown (jump, then jump again),
// and the guide waits until the hero has beaten it.
#include "story/WisdomToothLessonNode.h"

namespace nb {

class wisdomToothNode05 : public WisdomToothLessonNode {
    NB_COMPONENT(wisdomToothNode05)
public:
    // Parts (set in prefabs)
    /// The enemy's object; off once it is beaten.
    Ref<GameObject> sweetShifter;
    /// The two faces of the dive's picture: the jump and the dive.
    Ref<GameObject> up;
    Ref<GameObject> down;
    Ref<Image> upImg;
    Ref<Image> downImg;

    // Run time
    /// The enemy is out and the lesson waits for it.
    bool isSweetShifterActive = false;

    void StartNode() override;
    void ExitNode() override {}
    void DoNode() override;

private:
    Routine Lesson();
    /// One face shown, the other hidden.
    void ShowFace(bool jump);
};

}  // namespace nb
