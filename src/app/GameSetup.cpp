#include "app/GameSetup.h"

#include "platform/Input.h"

namespace nb {

void BindGameControls(Input& input) {
    // Points inside the lower-left, lower-right and upper touch areas.
    constexpr Vec2 left{0.25f, 0.15f}, right{0.75f, 0.15f}, jump{0.5f, 0.65f};
    for (const char* k : {"left", "a", "pad_left"}) input.BindKeyToTouch(k, left);
    for (const char* k : {"right", "d", "pad_right"}) input.BindKeyToTouch(k, right);
    for (const char* k : {"up", "w", "z", "space", "pad_a"}) input.BindKeyToTouch(k, jump);
    for (const char* k : {"return", "pad_start"}) input.BindKeyToUiPress(k);
    // The named controls of the kinematic example controller.
    input.BindAxis("Horizontal", {"left", "a", "pad_left"}, {"right", "d", "pad_right"});
    input.BindButton("Jump", {"up", "w", "z", "space", "pad_a"});
}

}  // namespace nb
