// Arbitrary bytes as a Tiled map: read, built into objects, run for a few frames and dumped.
// The game may refuse the map with a DataError naming it, and nothing else.
// Build and run: tools/fuzz_release.sh (seeds: assets/levels/*.tmx with absolute tileset
// paths).
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "platform/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nb::Engine& engine = nb::fuzz::TheEngine();
    // Maps are cached by path once they load, so every input gets a name of its own.
    static unsigned long long count = 0;
    std::string path =
        nb::fuzz::WriteScratch("map-" + std::to_string(count++) + ".tmx", data, size);
    try {
        nb::BuildScene(engine.world(), {{"objects", {{{"tmx", path}}}}}, "fuzz.json");
        nb::fuzz::RunFrames(engine, 2);
    } catch (const nb::DataError&) {
    }
    engine.world().Clear();
    std::remove(path.c_str());
    return 0;
}
