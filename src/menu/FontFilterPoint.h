#pragma once
// Keeps the pixel font of its object's text crisp: its sheet is drawn with point
// (nearest-neighbour) filtering at any magnification.
#include "platform/Reflect.h"

namespace nb {

class FontFilterPoint : public Component {
    NB_COMPONENT(FontFilterPoint)
public:
    void Start() override;
};

}  // namespace nb
