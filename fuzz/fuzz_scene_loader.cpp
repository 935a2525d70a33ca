// Arbitrary bytes as a scene file: loaded, built, run for a few frames and dumped. The game
// may refuse the scene with a DataError naming it, and nothing else.
// Build and run: tools/fuzz_release.sh (seeds: assets/scenes, assets/prefabs).
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "platform/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nb::Engine& engine = nb::fuzz::TheEngine();
    std::string fault;
    nlohmann::json scene =
        nb::ParseDataJson(std::string_view(reinterpret_cast<const char*>(data), size), fault);
    if (scene.is_discarded()) return 0;
    try {
        nb::BuildScene(engine.world(), scene, "fuzz.json");
        nb::fuzz::RunFrames(engine, 3);
    } catch (const nb::DataError&) {
    }
    engine.world().Clear();
    return 0;
}
