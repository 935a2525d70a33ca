#include "menu/MenuList.h"

#include <initializer_list>

#include "common/Time.h"
#include "platform/Input.h"
#include "platform/Register.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace nb {
namespace {

bool AnyDown(const Input& input, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (input.GetKeyDown(k)) return true;
    return false;
}

}  // namespace

NB_REGISTER(MenuList, Component) {
    t.Field("entries", &MenuList::entries);
    t.Field("highlight", &MenuList::highlight);
    t.Field("selected", &MenuList::selected);
}

// Opens on the first entry. The key or press that opened the list is not also a choice in it.
void MenuList::OnEnable() {
    openedFrame_ = Time::frameCount;
    Select(0);
}

void MenuList::Update() {
    if (Time::frameCount == openedFrame_ || entries.empty()) return;
    const Input& input = gameObject()->world().input();
    const int count = static_cast<int>(entries.size());
    // A column or a row: up and left go back, down and right go on.
    if (AnyDown(input, {"up", "w", "pad_up", "left", "a", "pad_left"}))
        Select((selected + count - 1) % count);
    if (AnyDown(input, {"down", "s", "pad_down", "right", "d", "pad_right"}))
        Select((selected + 1) % count);
    // Enter and the gamepad's buttons also press the UI at the screen's centre: the key
    // decides, so one press never takes two entries.
    if (AnyDown(input, {"return", "space", "pad_a"})) {
        if (Button* b = entries[selected]) b->Press();
        return;
    }
    if (!input.uiPressed()) return;
    if (int at = EntryAt(input.uiPressPosition()); at >= 0) {
        Select(at);
        entries[at]->Press();
    }
}

void MenuList::Select(int index) {
    if (index < 0 || index >= static_cast<int>(entries.size()) || !entries[index]) return;
    selected = index;
    if (!highlight) return;
    highlight->anchor = entries[index]->anchor;
    highlight->position = entries[index]->position;
}

int MenuList::EntryAt(Vec2 screen) const {
    for (size_t i = 0; i < entries.size(); ++i) {
        const Button* b = entries[i];
        if (b && b->gameObject()->activeInHierarchy() && b->ContainsScreenPoint(screen))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace nb
