/*
 * Draws the exit's two prices as digit sprites once, in Awake, with Draw turning each price into
 * an index into digits; a price changed later does not reach the panel.
 */
#include "level/ExitPricePanel.h"

#include <algorithm>
#include <charconv>

#include "level/Exit.h"
#include "platform/LogOnce.h"
#include "platform/Register.h"
#include "platform/Render.h"

namespace nb {

NB_REGISTER(ExitPricePanel, Component) {
    t.Field("exit", &ExitPricePanel::exit);
    t.Field("toothPriceDigit", &ExitPricePanel::toothPriceDigit);
    t.Field("mobPriceDigit", &ExitPricePanel::mobPriceDigit);
    t.Field("digits", &ExitPricePanel::digits);
}

void ExitPricePanel::Awake() {
    if (!exit) {
        LogOnce({"ExitPricePanel: exit is not set"});
        return;
    }
    Draw(toothPriceDigit, exit->toothPrice);
    Draw(mobPriceDigit, exit->mobPrice);
}

void ExitPricePanel::Draw(SpriteRenderer* place, int price) {
    if (!place || digits.empty()) {
        LogOnce({"ExitPricePanel: a digit place or the digits are not set"});
        return;
    }
    // An empty list has already returned, so the upper bound is at least 0. With ten sprites a
    // price of 12 draws 9 and a price of -3 draws 0.
    const int shown = std::clamp(price, 0, static_cast<int>(digits.size()) - 1);
    if (shown != price) {
        char buffer[16];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, price).ptr;
        LogOnce({"ExitPricePanel: the panel shows one digit; a price of ",
                 std::string_view(buffer, end - buffer), " is drawn clamped"});
    }
    place->sprite = digits[shown];
}

}  // namespace nb
