#pragma once
// The hero's health points. Only the hurt routine takes them (never below 0) and only the
// toothpaste gives them back; the tutorial sets them directly.
#include "platform/Reflect.h"

namespace nb {

class PlayerHealth : public Component {
    NB_COMPONENT(PlayerHealth)
public:
    /// Set in the scene; a touch at 0 kills (outside tutorial mode).
    int health = 0;
};

}  // namespace nb
