#pragma once
// The fairy's sign shows her own price in coins, two digits drawn from the fairy when the
// level starts, so the sign never tells another price than the one she asks.
#include <vector>

#include "platform/Reflect.h"

namespace nb {

class Sprite;
class SpriteRenderer;
class ToothFairy;

class ToothFairyPricePanel : public Component {
    NB_COMPONENT(ToothFairyPricePanel)
public:
    /// Whose price the sign shows.
    Ref<ToothFairy> fairy;
    /// The sign's two digit places.
    Ref<SpriteRenderer> tensDigit;
    Ref<SpriteRenderer> unitsDigit;
    /// The sprites of 0..9.
    std::vector<Sprite*> digits;

    /// Draws the price; one the two digits cannot show is drawn clamped and logged once.
    void Awake() override;
};

}  // namespace nb
