// The engine's frame: physics steps of a scene fall on the same frames whatever ran before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <vector>

#include "TempDataDir.h"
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

}  // namespace
}  // namespace nb
