#pragma once
// Closes an information panel: the panel goes at once and its closing animation plays in its
// place while this object is active.
#include "platform/Reflect.h"

namespace nb {

class Animator;

class InfoBoxShrink : public Component {
    NB_COMPONENT(InfoBoxShrink)
public:
    /// The finished panel, hidden as soon as the closing starts.
    Ref<GameObject> InfoBox;
    /// Plays "Shrink"; on this object, listed before this component so that it has reset
    /// itself before the trigger is fired.
    Ref<Animator> animator;

    /// Hides the panel and starts the closing animation.
    void OnEnable() override;
    /// A disabled closer takes its object out with it.
    void OnDisable() override;
    /// Event at the end of "Shrink": nothing is left to show.
    void FinishedShrink();
};

}  // namespace nb
