// The engine's frame: a scene's physics steps fall on the same frames, and its random numbers
// are the same, whatever ran before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <vector>

#include "TempDataDir.h"
#include "common/Random.h"
#include "platform/Engine.h"
#include "platform/Reflect.h"
#include "platform/Register.h"
#include "platform/World.h"

namespace nb {

// Counts the physics steps its scene has seen, frame by frame.
class StepCounter : public Component {
    NB_COMPONENT(StepCounter)
public:
    static inline std::vector<int>* stepsPerFrame = nullptr;
    int steps = 0;
    void FixedUpdate() override { ++steps; }
    void LateUpdate() override {
        if (stepsPerFrame) stepsPerFrame->push_back(steps);
        steps = 0;
    }
};

NB_REGISTER(StepCounter, Component) {}

// Draws from the game's random numbers as its scene starts.
class RandomDraws : public Component {
    NB_COMPONENT(RandomDraws)
public:
    static inline std::vector<float>* draws = nullptr;
    void Start() override {
        for (int i = 0; i < 4; ++i)
            if (draws) draws->push_back(Random::Value());
    }
};

NB_REGISTER(RandomDraws, Component) {}

namespace {

namespace fs = std::filesystem;

TEST(EngineFrames, AScenesStepsFallOnTheSameFramesAfterAnyEarlierScene) {
    test::TempDataDir folder;
    const fs::path& dir = folder.path();
    std::ofstream(dir / "empty.json") << R"({"objects": []})";
    std::ofstream(dir / "counted.json")
        << R"({"objects": [{"name": "Counter", "components": [{"type": "StepCounter"}]}]})";

    // 1/60 s frames hold one 0.02 s step or none, depending on the time left over.
    auto stepsAfter = [&](int framesBefore) {
        Engine engine(EngineOptions{.headless = true, .dt = 1.0f / 60.0f});
        engine.world().SetBuildTable(
            {{0, (dir / "empty.json").string()}, {1, (dir / "counted.json").string()}});
        engine.world().LoadSceneNow(0);
        for (int i = 0; i < framesBefore; ++i) engine.Frame();
        std::vector<int> steps;
        StepCounter::stepsPerFrame = &steps;
        engine.world().LoadScene(1);
        for (int i = 0; i < 12; ++i) engine.Frame();
        StepCounter::stepsPerFrame = nullptr;
        return steps;
    };
    const std::vector<int> fresh = stepsAfter(0);
    // 0.2 s from the load: ten steps, the first once a whole step has passed.
    EXPECT_EQ(std::accumulate(fresh.begin(), fresh.end(), 0), 10);
    EXPECT_EQ(fresh[0], 0);
    for (int before : {1, 2, 4}) EXPECT_EQ(stepsAfter(before), fresh) << before;
}

TEST(EngineFrames, AScenesRandomNumbersAreTheSameAfterAnyEarlierSceneAndAnySparkles) {
    test::TempDataDir folder;
    const fs::path& dir = folder.path();
    // A burst of sparkles as the scene is built, then the draws.
    auto scene = [&](const char* name, int sparkles) {
        std::ofstream(dir / name) << R"({"objects": [{"name": "Burst", "components": [)"
                                  << R"({"type": "ParticleSystem", "maxParticles": 64, )"
                                  << R"("playOnAwake": true, "burstCount": )" << sparkles
                                  << R"(}]}, {"name": "Draws", "components": [)"
                                  << R"({"type": "RandomDraws"}]}]})";
    };
    scene("quiet.json", 0);
    scene("sparkling.json", 40);
    struct Case {
        const char* name;
        int before;  // scene run first, or -1
        int drawn;   // scene whose draws are taken
    } cases[] = {
        {"the first scene", -1, 0},
        {"after a scene that drew", 0, 0},
        {"after sparkles", 1, 0},
        {"with sparkles of its own", -1, 1},
    };
    std::vector<float> first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine(EngineOptions{.headless = true, .dt = 1.0f / 60.0f, .seed = 3});
        engine.world().SetBuildTable(
            {{0, (dir / "quiet.json").string()}, {1, (dir / "sparkling.json").string()}});
        std::vector<float> draws;
        RandomDraws::draws = &draws;
        if (c.before >= 0) {
            engine.world().LoadSceneNow(c.before);
            for (int i = 0; i < 3; ++i) engine.Frame();
        }
        draws.clear();
        engine.world().LoadScene(c.drawn);
        engine.Frame();
        RandomDraws::draws = nullptr;
        ASSERT_EQ(draws.size(), 4u);
        if (first.empty()) first = draws;
        EXPECT_EQ(draws, first);
    }
}

}  // namespace
}  // namespace nb
