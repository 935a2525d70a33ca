#pragma once
// The hero's references into the rest of the level (its effects, the health bar, the death
// transition) are set by the level scene. A scene without one is a set-up fault: said once in
// the log, and the hero goes on without that piece.
#include <string_view>

#include "platform/LogOnce.h"
#include "platform/Ref.h"

namespace nb {

/// `ref`, or null after logging (once) that `owner`'s `field` is not set in this scene.
template <class T>
T* SceneReference(T* ref, std::string_view owner, std::string_view field) {
    if (!ref) LogOnce({owner, ": ", field, " is not set in this scene"});
    return ref;
}
template <class T>
T* SceneReference(const Ref<T>& ref, std::string_view owner, std::string_view field) {
    return SceneReference(ref.get(), owner, field);
}

}  // namespace nb
