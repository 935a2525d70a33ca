#pragma once
// The exit's price panel shows the door's own prices: the baby teeth and the enemies it asks
// for, one digit each, drawn from the exit when the level starts.
#include <vector>

#include "platform/Reflect.h"

namespace nb {

class Exit;
class Sprite;
class SpriteRenderer;

class ExitPricePanel : public Component {
    NB_COMPONENT(ExitPricePanel)
public:
    // Tuning (set in prefabs)
    /// The sprites of 0..9.
    std::vector<Sprite*> digits;

    // Parts (set in prefabs)
    /// Whose prices the panel shows.
    Ref<Exit> exit;
    /// The panel's two digit places.
    Ref<SpriteRenderer> toothPriceDigit;
    Ref<SpriteRenderer> mobPriceDigit;

    /// Draws both prices. A price the one digit cannot show is drawn clamped and logged once.
    void Awake() override;

private:
    void Draw(SpriteRenderer* place, int price);
};

}  // namespace nb
