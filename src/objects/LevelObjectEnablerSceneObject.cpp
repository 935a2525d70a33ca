/*
 * Entering the trigger puts all listed objects into the one configured state, and nothing here
 * switches them back on exit.
 */
#include "objects/LevelObjectEnablerSceneObject.h"

#include "platform/Register.h"

namespace nb {

NB_REGISTER(LevelObjectEnablerSceneObject, Component) {
    using L = LevelObjectEnablerSceneObject;
    t.Field("objects", &L::objects);
    t.Field("enable", &L::enable);
    t.Field("enableOnce", &L::enableOnce);
    t.Field("hasEnabled", &L::hasEnabled);
}

void LevelObjectEnablerSceneObject::OnTriggerEnter2D(Collider2D*) {
    if (enableOnce && hasEnabled) return;
    // Set on each pass, but read only while enableOnce is on.
    hasEnabled = true;
    for (GameObject* o : objects) o->SetActive(enable);
}

}  // namespace nb
