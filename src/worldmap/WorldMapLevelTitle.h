#pragma once
// The banner naming the level whose node the avatar stands on.
#include <string_view>

#include "platform/Reflect.h"

namespace nb {

class Text;

class WorldMapLevelTitle : public Component {
    NB_COMPONENT(WorldMapLevelTitle)
public:
    Ref<Text> label;

    /// Shows the banner with `name`.
    void Show(std::string_view name);
    void Hide();
};

}  // namespace nb
