/*
 * Plays a coin's pickup effects and moves the chain on one step; as the chain is static, coins
 * need no links to one another.
 */
#include "level/Coin.h"

#include "common/Time.h"
#include "platform/Audio.h"
#include "platform/Particles.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(Coin, Component) {
    t.Field("coinPickedupEmitter", &Coin::coinPickedupEmitter);
    t.Field("pickedupClip", &Coin::pickedupClip);
    t.Field("coinAudioPlayer", &Coin::coinAudioPlayer);
    t.Field("pickedUpVolume", &Coin::pickedUpVolume);
    t.Op("PickedUp", &Coin::PickedUp);
}

void Coin::PickedUp() {
    coinPickedupEmitter->transform().SetPosition(transform().position());
    coinAudioPlayer->Stop();

    const float now = Time::timeSinceLevelLoad;
    // The window is measured from the previous coin, not from the first: three coins two seconds
    // apart give pitches 1, 1.05 and 1.1 with 3, 4 and 5 sparkles. A gap of exactly pitchTIme
    // starts over.
    if (now - lastPickupTime < pitchTIme) {
        currentPitch += 0.05f;
        currentEmitAmount += 1;
    } else {
        currentEmitAmount = emitAmount;
        currentPitch = 1;
    }

    coinPickedupEmitter->Emit(currentEmitAmount);
    lastPickupTime = now;
    coinAudioPlayer->SetPitch(currentPitch);
    coinAudioPlayer->PlayOneShot(pickedupClip, pickedUpVolume);
    gameObject()->SetActive(false);
}

void Coin::Reset() {
    currentPitch = 1;
    currentEmitAmount = 3;
}

}  // namespace nb
