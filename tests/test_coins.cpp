// Coins: taken by touch, counted on the HUD, and chained pickups that climb in pitch and
// burst into one more sparkle each.
#include <vector>

#include "PickupFixture.h"
#include "common/Time.h"
#include "platform/Particles.h"

namespace nb::test {
namespace {

// Coins are real prefabs, while the sparkle and the sound are looked up in the scene, where the
// coins share them. Pitch, sparkle count and last pickup time are static members of Coin, so a
// chain runs from one coin to the next, and the tests below set or space out that shared state
// themselves.
class CoinTest : public PickupFixture {
protected:
    CoinTest() {
        sparkle =
            world.FindPath(nullptr, "/PickupEffects/CoinSparkle")->GetComponent<ParticleSystem>();
        sound = world.FindPath(nullptr, "/PickupEffects/CoinSound")->GetComponent<AudioSource>();
    }

    Coin* MakeCoin(Vec2 at) { return Spawn("prefabs/Coin.json", at)->GetComponent<Coin>(); }

    ParticleSystem* sparkle = nullptr;
    AudioSource* sound = nullptr;
};

// The first coin plays at pitch 1 with 3 sparkles and each further one adds 0.05 and 1. Five in a
// row therefore end at 1 + 4 * 0.05 = 1.2 and 3 + 4 = 7.
TEST_F(CoinTest, RunningThroughARowTakesEveryCoinCountsItAndDoesNotHurt) {
    std::vector<Coin*> row;
    for (int i = 0; i < 5; ++i) row.push_back(MakeCoin({2.0f + i, 0.5f}));
    RunRight();
    FramesUntil([&] { return !row.back()->gameObject()->activeSelf(); }, 300);

    for (Coin* coin : row) EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(coinPickup->coinCount, 5);
    EXPECT_EQ(gameInfo->currentCoinCount, 5);
    EXPECT_NEAR(Coin::currentPitch, 1.2f, 1e-5);
    EXPECT_EQ(Coin::currentEmitAmount, 7);
    EXPECT_FLOAT_EQ(sound->pitch, Coin::currentPitch);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(health->health, 5) << "a coin is no enemy";
    EXPECT_NE(state->playerAction, PlayerAction::Hurt);
}

TEST_F(CoinTest, PickupsCloserThanThreeSecondsChainUpInPitchAndSparkles) {
    struct Case {
        const char* name;
        // One entry shorter than pitches and sparkles, as the first coin has no gap before it.
        std::vector<float> gaps;  // seconds between the pickups
        std::vector<float> pitches;
        std::vector<int> sparkles;
    };
    const Case cases[] = {
        {"2.9 s apart goes on", {2.9f}, {1, 1.05f}, {3, 4}},
        {"3.0 s apart starts anew", {3.0f}, {1, 1}, {3, 3}},
        {"ten in a quick row",
         {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f},
         {1, 1.05f, 1.1f, 1.15f, 1.2f, 1.25f, 1.3f, 1.35f, 1.4f, 1.45f},
         {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"a pause breaks the chain", {1, 1, 5, 1}, {1, 1.05f, 1.1f, 1, 1.05f}, {3, 4, 5, 3, 4}},
    };
    float now = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        now += 10;  // well after the last case's chain
        for (size_t i = 0; i < c.pitches.size(); ++i) {
            if (i > 0) now += c.gaps[i - 1];
            // The clock is set by hand and no frame runs, so the gap between pickups is the one in
            // the table and not rounded to frames.
            Time::timeSinceLevelLoad = now;
            Coin* coin = MakeCoin({3.0f + i, 2});
            // The system is shared, so the coin's own sparkles are the difference across the
            // pickup.
            const int before = sparkle->particleCount();
            coin->PickedUp();
            EXPECT_NEAR(sound->pitch, c.pitches[i], 1e-5) << "coin " << i;
            EXPECT_EQ(sparkle->particleCount() - before, c.sparkles[i]) << "coin " << i;
            EXPECT_FLOAT_EQ(Coin::lastPickupTime, now);
            EXPECT_TRUE(Approx(sparkle->transform().position().xy(), {3.0f + i, 2}));
            EXPECT_FALSE(coin->gameObject()->activeSelf());
            sparkle->Clear();
        }
    }
}

TEST_F(CoinTest, ResetRestartsPitchAndSparklesButTheLastPickupTimeCarriesIntoTheNextLevel) {
    struct Case {
        float firstPickup;  // level time of the new level's first coin
        float pitch;
        int sparkles;
    };
    // The previous level's last coin was taken at its level time 59.
    const Case cases[] = {{1, 1.05f, 4}, {61.9f, 1.05f, 4}, {62, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstPickup);
        Coin::lastPickupTime = 59;
        // Values in the middle of a chain, so that Reset has something to undo.
        Coin::currentPitch = 1.3f;
        Coin::currentEmitAmount = 9;
        Coin::Reset();
        EXPECT_EQ(Coin::currentPitch, 1);
        EXPECT_EQ(Coin::currentEmitAmount, 3);
        EXPECT_EQ(Coin::lastPickupTime, 59);

        Time::timeSinceLevelLoad = c.firstPickup;
        const int before = sparkle->particleCount();
        MakeCoin({3, 2})->PickedUp();
        EXPECT_NEAR(Coin::currentPitch, c.pitch, 1e-5);
        EXPECT_EQ(sparkle->particleCount() - before, c.sparkles);
        sparkle->Clear();
    }
}

}  // namespace
}  // namespace nb::test
