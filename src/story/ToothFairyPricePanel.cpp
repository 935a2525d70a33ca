/*
 * Reads the fairy's price once, in Awake, and draws it as two digit sprites; a later change of
 * price is not drawn.
 */
#include "story/ToothFairyPricePanel.h"

#include <algorithm>

#include "platform/LogOnce.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "story/ToothFairy.h"

namespace nb {

NB_REGISTER(ToothFairyPricePanel, Component) {
    t.Field("fairy", &ToothFairyPricePanel::fairy);
    t.Field("tensDigit", &ToothFairyPricePanel::tensDigit);
    t.Field("unitsDigit", &ToothFairyPricePanel::unitsDigit);
    t.Field("digits", &ToothFairyPricePanel::digits);
}

void ToothFairyPricePanel::Awake() {
    // The digits below are used as indexes from 0 to 9, so the list needs exactly ten sprites,
    // ordered from 0.
    if (!fairy || !tensDigit || !unitsDigit || digits.size() != 10) {
        LogOnce({"ToothFairyPricePanel: the fairy, a digit place or the ten digits are not set"});
        return;
    }
    // A price of 125 becomes 99 and draws 9 and 9; 7 draws 0 and 7.
    const int shown = std::clamp(fairy->price, 0, 99);
    if (shown != fairy->price) LogOnce({"ToothFairyPricePanel: the price is drawn clamped to 0..99"});
    tensDigit->sprite = digits[shown / 10];
    unitsDigit->sprite = digits[shown % 10];
}

}  // namespace nb
