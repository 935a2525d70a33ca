#pragma once
// Also on the start button: the map's music fades as a level is entered.
#include "platform/Reflect.h"

namespace nb {

class WorldMapUIStartButton : public Component {
    NB_COMPONENT(WorldMapUIStartButton)
public:
    void FadeMusic();
};

}  // namespace nb
