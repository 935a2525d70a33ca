/*
 * Sets the global frame rate target once, on start.
 */
#include "menu/FpsTarget.h"

#include "common/Time.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(FpsTarget, Component) {}

void FpsTarget::Start() { Time::targetFrameRate = 60; }

}  // namespace nb
