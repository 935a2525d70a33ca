// Long random play of every level with the hero's invariants checked at every frame. The
// tests play a couple of minutes per level; tools/soak.sh plays an hour per level under the
// sanitizers before a release (NIBBET_SOAK_SECONDS, NIBBET_SOAK_SEED).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "HeroInvariants.h"
#include "TempDataDir.h"
#include "app/GameSetup.h"
#include "common/SceneIndex.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/World.h"

namespace nb {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr long kWarmFrames = 3 * 60 * 60;

long EnvNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v ? std::atol(v) : fallback;
}

// Resident memory of this process in kB (0 where the system does not say), so that a long
// run shows whether play keeps growing it.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// A player mashing about: runs either way or stands, jumps of any length, second presses in
// the air (dives), for stretches of random length.
class RandomPlayer {
public:
    explicit RandomPlayer(unsigned seed) : rng_(seed) {}

    void Play(Input& input) {
        if (--stretch_ <= 0) {
            stretch_ = Pick(10, 150);
            int way = Pick(0, 9);
            Hold(input, "right", way < 5);
            Hold(input, "left", way >= 5 && way < 8);
        }
        if (--jumpLeft_ == 0) Hold(input, "up", false);
        if (jumpLeft_ < 0 && Pick(0, 40) == 0) {
            Hold(input, "up", true);
            jumpLeft_ = Pick(1, 30);
        }
    }

private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    void Hold(Input& input, const char* key, bool down) { input.InjectKey(key, down); }

    std::mt19937 rng_;
    int stretch_ = 0, jumpLeft_ = -1;
};

struct SoakLevel {
    const char* name;
    int scene;
};

class Soak : public testing::TestWithParam<SoakLevel> {};

TEST_P(Soak, TheHeroIsNeverStuck) {
    const long frames = std::lround(EnvNumber("NIBBET_SOAK_SECONDS", 120) / kDt);
    const unsigned seed =
        static_cast<unsigned>(EnvNumber("NIBBET_SOAK_SEED", 1)) + GetParam().scene;
    test::TempDataDir data;
    Engine engine(EngineOptions{.headless = true, .dt = kDt});
    BindGameControls(engine.input());
    RandomPlayer player(seed);
    HeroInvariants invariants;
    long restarts = 0, rssStart = 0;
    for (long frame = 0; frame < frames; ++frame) {
        // Three minutes in, once the level's assets are loaded (0 in shorter runs).
        if (frame == kWarmFrames) rssStart = ResidentKb();
        // Finished, lost or left: the level starts again. The game's own ways back (the
        // results and game over screens) drop the tally the level kept; so does this.
        if (engine.world().activeSceneIndex() != GetParam().scene) {
            if (GameObject* tally = engine.world().Find("MainGame"))
                engine.world().DestroyImmediate(tally);
            engine.world().LoadSceneNow(GetParam().scene);
            ++restarts;
        }
        engine.Frame([&] { player.Play(engine.input()); });
        std::string failure = invariants.Check(engine.world(), kDt);
        ASSERT_EQ(failure, "") << GetParam().name << ", seed " << seed << ", play frame " << frame;
    }
    RecordProperty("frames", std::to_string(frames));
    RecordProperty("restarts", std::to_string(restarts));
    RecordProperty("freeFrames", std::to_string(invariants.freeFrames()));
    RecordProperty("rssStartKb", std::to_string(rssStart));
    RecordProperty("rssEndKb", std::to_string(ResidentKb()));
}

INSTANTIATE_TEST_SUITE_P(Levels, Soak,
                         testing::Values(SoakLevel{"MolarMeadow", SceneIndex::OfLevel(0)},
                                         SoakLevel{"SugarHills", SceneIndex::OfLevel(1)},
                                         SoakLevel{"GumballGulch", SceneIndex::OfLevel(2)},
                                         SoakLevel{"SaucerSkies", SceneIndex::OfLevel(3)},
                                         SoakLevel{"ColaCaverns", SceneIndex::OfLevel(4)},
                                         SoakLevel{"FizzyLake", SceneIndex::OfLevel(5)},
                                         SoakLevel{"CandyCastle", SceneIndex::OfLevel(6)},
                                         SoakLevel{"GummyArena", SceneIndex::OfLevel(7)},
                                         SoakLevel{"LicoriceLedges", SceneIndex::OfLevel(8)},
                                         SoakLevel{"DirectorsTower", SceneIndex::OfLevel(9)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nb
