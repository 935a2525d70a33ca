/*
 * Supplies a colour table of the kind fromRows in image.h takes, which looks up each drawn
 * character and exits on one without an entry.
 */
#pragma once
// One letter per palette colour, for pictures drawn by hand as rows of text.
#include <map>

#include "lib/palette.h"

namespace art {

inline const std::map<char, Rgba>& paletteKeys() {
    using namespace pal;
    // Case matters: 'w' is pinkPale, 'W' white. A repeated letter would silently lose one of its
    // colours, and '.' or ' ' would have no effect, since fromRows skips both before the lookup.
    static const std::map<char, Rgba> keys = {
        {'I', ink},          {'i', inkSoft},    {'W', white},        {'e', enamel},
        {'f', enamelShade},  {'F', enamelDeep}, {'w', pinkPale},     {'L', pinkLight},
        {'P', pink},         {'D', pinkDark},   {'E', pinkDeep},     {'c', cream},
        {'k', biscuitLight}, {'b', biscuit},    {'d', biscuitDark},  {'B', biscuitDeep},
        {'h', cocoa},        {'H', cocoaDark},  {'m', mintLight},    {'M', mint},
        {'n', mintDark},     {'N', mintDeep},   {'y', lemonLight},   {'Y', lemon},
        {'o', lemonDark},    {'O', lemonDeep},  {'r', redLight},     {'R', red},
        {'q', redDark},      {'u', blueLight},  {'U', blue},         {'x', blueDark},
        {'X', blueDeep},     {'g', grapeLight}, {'G', grape},        {'v', grapeDark},
        {'V', grapeDeep},    {'s', crystal},    {'S', crystalShade}, {'t', crystalDeep},
    };
    return keys;
}

}  // namespace art
