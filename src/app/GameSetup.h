#pragma once
// What the game adds to the engine at start: how keys, mouse and gamepad map onto the
// hero's three touch areas, the UI confirm keys, and the named controls.

namespace nb {

class Input;

void BindGameControls(Input& input);

}  // namespace nb
