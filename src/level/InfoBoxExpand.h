#pragma once
// Opens an information panel: while its own object is active the panel's opening animation
// plays, and at its end the finished panel shows in its place.
#include "platform/Reflect.h"

namespace nb {

class Animator;

class InfoBoxExpand : public Component {
    NB_COMPONENT(InfoBoxExpand)
public:
    /// The finished panel, shown once the animation has played.
    Ref<GameObject> InfoBox;
    /// Plays "Expand"; on this object, listed before this component so that it has reset
    /// itself before the trigger is fired.
    Ref<Animator> animator;

    /// Starts the opening animation.
    void OnEnable() override;
    /// A disabled opener takes its object out with it.
    void OnDisable() override;
    /// Event at the end of "Expand": the panel takes over from the animation.
    void FinishedExpand();
};

}  // namespace nb
