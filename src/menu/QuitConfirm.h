#pragma once
// The title's Escape (or the gamepad's Back) asks whether to quit: a small question with
// YES and NO. While it is asked the title holds still, as a paused level does.
#include "platform/Reflect.h"

namespace nb {

class QuitConfirm : public Component {
    NB_COMPONENT(QuitConfirm)
public:
    /// The question (carries the MenuList of YES and NO), hidden until asked.
    Ref<GameObject> question;

    void Ask();
    void Quit();
    void Cancel();

    void Start() override;
    void Update() override;
};

}  // namespace nb
