// Arbitrary bytes as a replay file, parsed and applied to a level as it plays: every event
// a line may hold (touches, keys, clicks, place, set) reaches the objects, and the game may
// refuse the file with a DataError naming its line, and nothing else.
// Build and run: tools/fuzz_release.sh (seeds: tests/replays and fuzz/replays).
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "app/GameSetup.h"
#include "platform/Asset.h"
#include "platform/Input.h"
#include "platform/SceneLoader.h"

namespace {

// A level cut to one screen: the whole level base (hero, HUD, pause menu, touch controls)
// and one of most things a level places, so a frame costs little and `set` and `place`
// reach every kind of component a level holds.
std::string SmallLevelMap() {
    std::string ground;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 30; ++x)
            ground += std::string(y == 10 || x == 0 || x == 29 ? "1" : "0") +
                      (x == 29 && y == 11 ? "" : ",");
    std::string objects;
    int id = 0;
    auto add = [&](const char* prefab, int x, int y, const std::string& properties = "") {
        objects += "<object id=\"" + std::to_string(++id) + "\" name=\"" + prefab + "\" x=\"" +
                   std::to_string(x) + "\" y=\"" + std::to_string(y) +
                   "\" width=\"0\" height=\"0\"><properties><property name=\"prefab\" "
                   "value=\"prefabs/" +
                   prefab + ".json\"/>" + properties + "</properties></object>";
    };
    add("TrainingTarget", 64, 160);
    add("Coin", 96, 140);
    add("BabyTooth", 120, 140,
        "<property name=\"Figure:BabyTeethCollected.direction\" type=\"int\" value=\"-1\"/>");
    add("Lollipop", 160, 160);
    add("SweetShifter", 200, 160);
    add("Blade", 232, 120);
    add("BreakableBlock", 264, 128);
    add("DropPlatform", 320, 112);
    add("ToothPasteDispenser", 344, 160);
    add("GumballMachine", 376, 160);
    add("FlyingSaucer", 400, 64);
    add("ToothFairy", 424, 120);
    add("Exit", 448, 160,
        "<property name=\"Exit.toothPrice\" type=\"int\" value=\"1\"/>"
        "<property name=\"Exit.mobPrice\" type=\"int\" value=\"1\"/>");
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" "
           "width=\"30\" height=\"12\" tilewidth=\"16\" tileheight=\"16\" infinite=\"0\">"
           "<tileset firstgid=\"1\" source=\"" +
           nb::AssetPath("levels/sugar_hills.tsx") +
           "\"/>"
           "<layer id=\"1\" name=\"Ground\" width=\"30\" height=\"12\"><properties>"
           "<property name=\"collides\" type=\"bool\" value=\"true\"/>"
           "<property name=\"physicsLayer\" value=\"Ground\"/>"
           "<property name=\"sortingLayer\" value=\"Ground\"/></properties>"
           "<data encoding=\"csv\">" +
           ground +
           "</data></layer>"
           "<objectgroup id=\"2\" name=\"Objects\">" +
           objects + "</objectgroup></map>";
}

void BuildSmallLevel(nb::World& world) {
    static const std::string map = [] {
        std::string text = SmallLevelMap();
        return nb::fuzz::WriteScratch(
            "small_level.tmx", reinterpret_cast<const unsigned char*>(text.data()), text.size());
    }();
    static const nlohmann::json scene = {{"base", "scenes/level_base.json"},
                                         {"override", {{"/Hero", {{"position", {3, 4, 0}}}}}},
                                         {"objects", {{{"name", "Level"}, {"tmx", map}}}}};
    // A scene the last input asked for would replace the level in the next frame.
    if (world.HasPendingLoad()) world.ApplyPendingLoad();
    world.Clear();
    nb::BuildScene(world, scene, "small_level.json");
}

// Building the level costs more than playing an input, and the state dump several times
// more: the level is built again every few inputs (at once after a refused set, which may
// leave an object half-written, or when an input left the level), and dumped after some of
// the inputs that write to objects (the scene target dumps whatever fields a scene can hold).
constexpr int kInputsPerBuild = 32, kWritesPerDump = 8;
// One frame for each frame that has events, so that a line far on in a replay still
// applies within a few frames (the rest of a long replay is never reached), and one more
// in which the last keys are let go.
constexpr int kMaxFrames = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nb::Engine& engine = nb::fuzz::TheEngine();
    nb::World& world = engine.world();
    const std::string text(reinterpret_cast<const char*>(data), size);
    nb::Replay replay;
    try {
        replay = nb::Replay::Parse(text, "fuzz.txt");
    } catch (const nb::DataError&) {
        return 0;
    }
    static int sinceBuild = kInputsPerBuild, level = -1;
    if (++sinceBuild > kInputsPerBuild || world.HasPendingLoad() ||
        world.activeSceneIndex() != level) {
        BuildSmallLevel(world);
        level = world.activeSceneIndex();
        sinceBuild = 0;
    }
    // What the last input held or paused goes with it.
    engine.input() = nb::Input();
    nb::BindGameControls(engine.input());
    world.Resume();
    world.ApplyPause();
    try {
        for (int i = 0; i < kMaxFrames; ++i) {
            long frame = replay.nextEventFrame();
            bool last = frame < 0;
            if (last) frame = replay.lastFrame() + 1;
            engine.Frame([&] {
                replay.Apply(world, engine.input(), frame);
                if (replay.frameDuration() > 0) engine.SetFrameDuration(replay.frameDuration());
            });
            if (last) break;
        }
        static int writesSinceDump = 0;
        bool writes =
            text.find("set") != std::string::npos || text.find("place") != std::string::npos;
        if (writes && ++writesSinceDump >= kWritesPerDump) {
            writesSinceDump = 0;
            if (nb::DumpState(world).empty()) std::abort();
        }
    } catch (const nb::DataError&) {
        sinceBuild = kInputsPerBuild;
    }
    return 0;
}
