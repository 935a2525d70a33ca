#pragma once
// Asks for 60 frames per second when its scene starts.
#include "platform/Reflect.h"

namespace nb {

class FpsTarget : public Component {
    NB_COMPONENT(FpsTarget)
public:
    void Start() override;
};

}  // namespace nb
