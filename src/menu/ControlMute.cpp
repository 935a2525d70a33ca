/*
 * Copies the effects setting to the object's AudioSource on Awake, if it has one.
 */
#include "menu/ControlMute.h"

#include "menu/SoundState.h"
#include "platform/Audio.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(ControlMute, Component) {}

void ControlMute::Awake() {
    if (auto* source = GetComponent<AudioSource>()) source->SetMute(!SoundState::SFXOn);
}

}  // namespace nb
