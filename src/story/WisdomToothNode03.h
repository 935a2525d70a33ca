#pragma once
// The rescue lesson: a lost baby tooth appears, and the guide waits until the hero has rescued
// it (the tooth's figure, once it has run off, goes off; the tooth's own object stays).
#include "story/WisdomToothLessonNode.h"

namespace nb {

class WisdomToothNode03 : public WisdomToothLessonNode {
    NB_COMPONENT(WisdomToothNode03)
public:
    // Parts (set in prefabs)
    Ref<GameObject> babyTooth;

    // Run time
    /// The tooth is out and the lesson waits for it.
    bool isBabyToothActive = false;

    void StartNode() override;
    void ExitNode() override {}
    void DoNode() override;

private:
    Routine Lesson();
    bool Rescued() const;
    /// The running figure of `babyTooth`, found when the tooth comes out.
    Ref<GameObject> figure;
};

}  // namespace nb
