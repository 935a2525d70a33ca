#pragma once
// What the tutorial's stops share: the hero's controls to take and give back, the speech panel,
// the node's first line, and the speech that faces the hero and types a line.
#include <string>
#include <string_view>

#include "story/WisdomToothNode.h"

namespace nb {

class Image;
class PlatformPlayerController;
class PlayerMobileInput;
class PlayerState;
class Rigidbody2D;

class WisdomToothLessonNode : public WisdomToothNode {
    NB_COMPONENT(WisdomToothLessonNode)
public:
    // Tuning (set in prefabs)
    /// The node's first line.
    std::string text;

    // Parts (set in prefabs)
    /// Its object is the hero the guide faces.
    Ref<PlayerMobileInput> mobileInput;
    Ref<PlatformPlayerController> platformController;
    Ref<PlayerState> playerState;
    Ref<Rigidbody2D> rb2d;
    /// The speech panel and the text inside it.
    Ref<GameObject> UI;
    Ref<Text> UIText;

protected:
    /// Switches the hero's controls off, stands it idle (and still, with `stopHero`), and
    /// opens the panel empty.
    void TakeControl(bool stopHero);
    void GiveControlBack();
    void ShowUI(bool shown);
    void FaceHero();
    /// Faces the hero (unless `faceHero` is false), asks for "Talk" twice and types `line`.
    Routine Speak(std::string_view line, bool faceHero = true);
    /// Types `line` into the panel.
    Routine Say(std::string_view line, bool* skip = nullptr);
    /// On for 0.3 s, off for 0.3 s, three times.
    Routine Blink(Ref<Image> image);
    static void SetShown(Image* image, bool shown);
    static void SetActive(GameObject* object, bool active);
};

}  // namespace nb
