#pragma once
// What the game fuzz targets share: one headless engine for the whole run, a scratch folder
// for saved data and written inputs, and the one way a target may reject an input (a
// DataError naming the file). Any other exception, crash or sanitizer report is a finding.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Engine.h"
#include "platform/DataJson.h"
#include "platform/Files.h"
#include "platform/Replay.h"
#include "platform/World.h"

namespace nb::fuzz {

inline const std::string& ScratchFolder() {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string f = std::string(tmp ? tmp : "/tmp") + "/nibbet-fuzz-XXXXXX";
        if (!mkdtemp(f.data()) || !Files::SetPersistentDataPath(f)) std::abort();
        return f;
    }();
    return folder;
}

// Never destroyed: at exit the asset caches (statics too) may already be gone. A small
// output keeps the drawing, which every frame does, from taking most of the time.
inline Engine& TheEngine() {
    ScratchFolder();
    static Engine* engine = new Engine(EngineOptions{
        .headless = true, .dt = 1.0f / 60.0f, .windowWidth = 320, .windowHeight = 180});
    return *engine;
}

/// A few frames and the state dump, as a --frames run with --dump-state ends.
inline void RunFrames(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame();
    if (DumpState(engine.world()).empty()) std::abort();
}

/// Writes bytes to a file in the scratch folder; its path.
inline std::string WriteScratch(const std::string& name, const unsigned char* data, size_t size) {
    std::string path = ScratchFolder() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    return path;
}

}  // namespace nb::fuzz
