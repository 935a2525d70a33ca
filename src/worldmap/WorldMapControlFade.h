#pragma once
// A timed white fade screen: fades in from white, holds six seconds, fades back to white and
// moves on to the party scene.
#include "platform/Reflect.h"

namespace nb {

class Image;

class WorldMapControlFade : public Component {
    NB_COMPONENT(WorldMapControlFade)
public:
    /// Covers the whole screen.
    Ref<Image> fadeIn;

    void Start() override;

private:
    Routine Fade();
};

}  // namespace nb
