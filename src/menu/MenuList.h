#pragma once
// A short list of menu entries chosen by the keyboard and the gamepad (the arrows move a
// highlight, Enter, Space or the south button takes it) or by a press on an entry. Its
// entries are buttons that take no presses themselves, so each press acts once.
#include <vector>

#include "platform/Reflect.h"

namespace nb {

class Button;
class UIElement;

class MenuList : public Component {
    NB_COMPONENT(MenuList)
public:
    // Parts (set in prefabs)
    /// Top to bottom; each one's own `interactable` is off.
    std::vector<Ref<Button>> entries;
    /// Moved onto the chosen entry.
    Ref<UIElement> highlight;

    // Run time
    int selected = 0;

    void OnEnable() override;
    void Update() override;

private:
    void Select(int index);
    int EntryAt(Vec2 screen) const;

    long openedFrame_ = -1;
};

}  // namespace nb
