/*
 * Turns each reported kill into a sound and a count. PlayCongratulationsSound works out the pitch
 * from the time since the previous call, keeps both for the next one, and passes the running total
 * on when there is a GameInfo. The one-shot variant leaves the streak and the total alone.
 */
#include "enemies/CongratulationsEnemyHit.h"

#include "common/RisingPitch.h"
#include "common/Time.h"
#include "level/GameInfo.h"
#include "platform/Audio.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(CongratulationsEnemyHit, Component) {
    t.Field("audioSource", &CongratulationsEnemyHit::audioSource);
    t.Field("congratulationsSound", &CongratulationsEnemyHit::congratulationsSound);
    t.Field("congratulationsSoundVolume", &CongratulationsEnemyHit::congratulationsSoundVolume);
    t.Field("pitchUpTime", &CongratulationsEnemyHit::pitchUpTime);
    t.Field("gameInfo", &CongratulationsEnemyHit::gameInfo);
    t.Field("totalEnemiesHit", &CongratulationsEnemyHit::totalEnemiesHit);
    t.Field("timeLastPlayedClip", &CongratulationsEnemyHit::timeLastPlayedClip);
    t.Field("currentPitch", &CongratulationsEnemyHit::currentPitch);
    t.Op("PlayCongratulationsSound", &CongratulationsEnemyHit::PlayCongratulationsSound);
    t.Op("PlayCongratulationsSoundOneShot",
         &CongratulationsEnemyHit::PlayCongratulationsSoundOneShot);
}

// The streak is timed from here at first, so a kill within pitchUpTime of the start already raises
// the pitch from 1 to 1.1.
void CongratulationsEnemyHit::Start() { timeLastPlayedClip = Time::timeSinceLevelLoad; }

void CongratulationsEnemyHit::PlayCongratulationsSound() {
    float now = Time::timeSinceLevelLoad;
    // Has to come before timeLastPlayedClip is overwritten, since the gap would otherwise be 0.
    // With pitchUpTime 1, a kill after a long pause plays at 1, another 0.6 seconds later at 1.1,
    // and one 1.4 seconds after that at 1 again.
    currentPitch = NextRisingPitch(currentPitch, now - timeLastPlayedClip, pitchUpTime);
    timeLastPlayedClip = now;
    audioSource->SetPitch(currentPitch);
    audioSource->PlayOneShot(congratulationsSound, congratulationsSoundVolume);

    ++totalEnemiesHit;
    // The title's demo beats its enemies with no tally on screen.
    if (gameInfo)
        gameInfo->SetNumbers(totalEnemiesHit, GameInfo::InfoBar::Mobs, GameInfo::InfoBar::Current,
                             true);
}

void CongratulationsEnemyHit::PlayCongratulationsSoundOneShot() {
    audioSource->PlayOneShot(congratulationsSound, congratulationsSoundVolume);
}

}  // namespace nb
