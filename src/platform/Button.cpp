// Buttons: a UI press inside the rectangle calls operations by name.
#include "platform/Input.h"
#include "platform/LogOnce.h"
#include "platform/Register.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace nb {

// Turns a key or UI press into operations on other objects. Update makes at most one Press per
// call, and Press splits each onClick entry into a path and an operation, has the world find the
// object and calls the operation through reflection. An entry that cannot be resolved is logged
// and the rest still run.
NB_REGISTER(Button, UIElement) {
    t.Field("onClick", &Button::onClick);
    t.Field("keys", &Button::keys);
    t.Field("interactable", &Button::interactable);
    t.Op("Press", &Button::Press);
}

void Button::Update() {
    // Holds back only key and pointer presses; Press called as an operation does not look at it.
    if (!interactable) return;
    const Input& input = gameObject()->world().input();
    for (const KeyName& key : keys) {
        if (input.GetKeyDown(key.name)) {
            Press();
            return;
        }
    }
    if (input.uiPressed() && ContainsScreenPoint(input.uiPressPosition())) Press();
}

void Button::Press() {
    World& world = gameObject()->world();
    for (const std::string& entry : onClick) {
        std::string_view call = entry;
        // Split at the last colon, so a path may hold colons itself: A:B:Open gives path A:B and
        // operation Open.
        size_t colon = call.rfind(':');
        if (colon == std::string_view::npos) {
            LogOnce({"Button ", gameObject()->name, ": '", call, "' is not PATH:Operation"});
            continue;
        }
        std::string_view path = call.substr(0, colon), op = call.substr(colon + 1);
        GameObject* target = world.FindPath(gameObject(), path);
        if (!target) {
            LogOnce({"Button ", gameObject()->name, ": no object at '", path, "'"});
            continue;
        }
        bool called = false;
        // By index: the list may grow while an operation runs.
        for (size_t i = 0; i < target->components().size(); ++i) {
            Component& component = *target->components()[i];
            // Every component that has the operation gets the call, not just the first.
            if (const OpInfo* info = component.Type().FindOp(op)) {
                info->call(component);
                called = true;
            }
        }
        if (!called)
            LogOnce({"Button ", gameObject()->name, ": no component of '", path, "' has ", op});
    }
}

}  // namespace nb
