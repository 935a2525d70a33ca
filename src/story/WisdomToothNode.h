#pragma once
// The base of every stop on the guide's walk: notices the guide arriving and leaving and gives
// the node the guide's walking, animation and chatter.
#include <string_view>

#include "platform/Reflect.h"

namespace nb {

class Text;
class WisdomToothTalkingSound;

class WisdomToothNode : public Component {
    NB_COMPONENT(WisdomToothNode)
public:
    // Parts (set in prefabs)
    /// Where the guide goes after this node.
    Ref<WisdomToothNode> nextNode;
    Ref<WisdomToothTalkingSound> talkingSound;

    // Run time
    bool isAtNode = false;
    /// The guide, recorded when it arrives.
    Ref<GameObject> wisdomTooth;

    bool AtNode() const { return isAtNode; }

    /// The guide has arrived.
    virtual void StartNode() = 0;
    /// The guide has left the area.
    virtual void ExitNode() = 0;
    /// Every physics step while the guide stands here.
    virtual void DoNode() = 0;

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

protected:
    void PlayTalkingSound();
    void NextNode();
    void ChangeAnimation(const char* animation);
    void LookAt(GameObject* target);

    /// Types `line` into `panel` a letter at a time with the chatter, then lets it stand. With
    /// `skip`, a set flag (checked after each letter) cuts the rest of the line and is cleared.
    /// `line` must outlive the typing (scene fields and literals do).
    Routine TypeLine(Ref<Text> panel, std::string_view line, bool* skip = nullptr);
    /// The start every speech shares: the "Talk" animation asked twice, 0.1 s apart.
    Routine BeginTalking();
};

}  // namespace nb
