// The level's kill counter: the reward sound's climbing pitch and the count pushed to the HUD.
#include <vector>

#include "EnemySceneFixture.h"
#include "common/Time.h"

namespace nb::test {
namespace {

// The tests call the kill counter directly, without any enemy being hit, and move the level clock
// by hand to set the gap between kills. Each call is then followed to its three results: the
// counter's own pitch and total, the pitch on the reward sound's source, and the mob count in
// gameInfo. The last test leaves the counter out and sends numbers straight to gameInfo. Two
// frames run before every test, so the level clock is still close to zero when a test does not set
// it.
class EnemyCounterTest : public EnemySceneFixture {
protected:
    EnemyCounterTest() { Frames(2); }
};

TEST_F(EnemyCounterTest, QuickKillsRiseInPitchThenSlowlyWithoutLimitAndAPauseResets) {
    // Ten seconds into the level is a long enough gap for the first kill to count as a new streak
    // at pitch 1.
    Time::timeSinceLevelLoad = 10;
    counter->PlayCongratulationsSound();
    EXPECT_FLOAT_EQ(counter->currentPitch, 1);
    // Each quick kill adds 0.1 up to 1.5 and only 0.033 after that: 1.5, 1.533, 1.566 and so on.
    const float expected[] = {1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.533f, 1.566f, 1.599f, 1.632f};
    for (float pitch : expected) {
        // A gap of 0.9 s stays under the one-second limit, so the streak goes on.
        Time::timeSinceLevelLoad += 0.9f;
        counter->PlayCongratulationsSound();
        EXPECT_NEAR(counter->currentPitch, pitch, 1e-4);
        EXPECT_FLOAT_EQ(rewardSource->pitch, counter->currentPitch);
    }
    Time::timeSinceLevelLoad += 1.0f;  // exactly pitchUpTime is already a pause
    counter->PlayCongratulationsSound();
    EXPECT_FLOAT_EQ(counter->currentPitch, 1);
    EXPECT_FLOAT_EQ(rewardSource->pitch, 1);
    EXPECT_FLOAT_EQ(counter->timeLastPlayedClip, Time::timeSinceLevelLoad);
    EXPECT_TRUE(rewardSource->isPlaying());
}

TEST_F(EnemyCounterTest, AKillSoonAfterTheLevelStartsAlreadyRaisesThePitch) {
    // No kill has happened yet, but the clock is still within a second of the level's start. The
    // time of the last clip therefore counts as recent, and the first kill gives 1.1 instead of 1.
    Frames(10);
    counter->PlayCongratulationsSound();
    EXPECT_FLOAT_EQ(counter->currentPitch, 1.1f);
}

TEST_F(EnemyCounterTest, EveryKillPushesTheNewCountToTheMobsBar) {
    // A number set beforehand shows that a kill changes only the current half of the mobs bar and
    // leaves its total alone.
    gameInfo->barThreeTotalIndex = 7;
    for (int kills = 1; kills <= 3; ++kills) {
        counter->PlayCongratulationsSound();
        EXPECT_EQ(counter->totalEnemiesHit, kills);
        EXPECT_EQ(gameInfo->currentMobCount, kills);
    }
    EXPECT_EQ(gameInfo->currentCoinCount, 0);
    EXPECT_EQ(gameInfo->currentBabyTeethCount, 0);
    EXPECT_EQ(gameInfo->barThreeTotalIndex, 7);
}

TEST_F(EnemyCounterTest, TheOneShotPlaysAtTheLastKillsPitchAndCountsNothing) {
    // Both kills fall at the same clock time, soon after the start, so the pitch climbs to 1.1 and
    // then 1.2.
    counter->PlayCongratulationsSound();
    counter->PlayCongratulationsSound();
    // Stopping the source first means that a playing sound afterwards can only come from the
    // one-shot.
    rewardSource->Stop();
    const float last = counter->timeLastPlayedClip;
    // A normal kill after a five-second gap would reset the pitch to 1. The one-shot must keep 1.2
    // and leave the last kill's time as it was.
    Time::timeSinceLevelLoad += 5;
    counter->PlayCongratulationsSoundOneShot();
    EXPECT_TRUE(rewardSource->isPlaying());
    EXPECT_FLOAT_EQ(rewardSource->pitch, 1.2f);
    EXPECT_FLOAT_EQ(counter->currentPitch, 1.2f);
    EXPECT_FLOAT_EQ(counter->timeLastPlayedClip, last);
    EXPECT_EQ(counter->totalEnemiesHit, 2);
    EXPECT_EQ(gameInfo->currentMobCount, 2);
}

TEST_F(EnemyCounterTest, TheHudRecordsEachBarsHalvesAndIgnoresOtherSelectors) {
    using Bar = GameInfo::InfoBar;
    struct Case {
        // One enum serves both arguments: the first picks the bar and the second picks its current
        // or total half.
        Bar bar, mode;
        int GameInfo::*field;
    };
    const Case cases[] = {
        {Bar::Coins, Bar::Current, &GameInfo::currentCoinCount},
        {Bar::BabyTeeth, Bar::Current, &GameInfo::currentBabyTeethCount},
        {Bar::Mobs, Bar::Current, &GameInfo::currentMobCount},
        {Bar::Coins, Bar::Total, &GameInfo::barOneTotalIndex},
        {Bar::BabyTeeth, Bar::Total, &GameInfo::barTwoTotalIndex},
        {Bar::Mobs, Bar::Total, &GameInfo::barThreeTotalIndex},
    };
    // Each case sends a different number, 11 to 16, so a value that lands in the wrong field can
    // be told apart.
    int amount = 11;
    for (const Case& c : cases) {
        gameInfo->SetNumbers(amount, c.bar, c.mode, false);
        EXPECT_EQ(gameInfo->*c.field, amount);
        ++amount;
    }
    auto shown = [this] {
        return std::vector<int>{gameInfo->currentCoinCount, gameInfo->currentBabyTeethCount,
                                gameInfo->currentMobCount,  gameInfo->barOneTotalIndex,
                                gameInfo->barTwoTotalIndex, gameInfo->barThreeTotalIndex};
    };
    const std::vector<int> before = shown();
    // In turn: a half given as the bar, a bar given as the half, and a bar value outside the enum.
    // Each must leave all six fields alone.
    gameInfo->SetNumbers(99, Bar::Current, Bar::Current, false);
    gameInfo->SetNumbers(99, Bar::Mobs, Bar::Coins, false);
    gameInfo->SetNumbers(99, static_cast<Bar>(7), Bar::Total, false);
    // With titleScreen set, even a valid pair of selectors is ignored.
    gameInfo->titleScreen = true;
    gameInfo->SetNumbers(99, Bar::Mobs, Bar::Current, true);
    EXPECT_EQ(shown(), before);
}

}  // namespace
}  // namespace nb::test
