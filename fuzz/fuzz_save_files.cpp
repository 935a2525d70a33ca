// Arbitrary bytes through every save file reader: none may crash, read outside the bytes or
// allocate for a length the bytes cannot hold, and since only one layout is accepted, every
// stream a decoder takes must encode back to exactly the same bytes.
// clang-format off
// Build: clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc fuzz/fuzz_save_files.cpp src/worldmap/save/*.cpp src/platform/Files.cpp $(pkg-config --cflags --libs sdl2) -o build/fuzz_save_files
// clang-format on
// Run with -close_fd_mask=2 to keep the set-aside log lines off the screen, and TMPDIR=/dev/shm
// so the files' flushes cost nothing.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "worldmap/save/LevelDataFile.h"
#include "worldmap/save/NrbfArray.h"
#include "worldmap/save/OptionsFile.h"
#include "worldmap/save/SaveFile.h"
#include "worldmap/save/TempLevelDataFile.h"
#include "worldmap/save/WorldMapPositionFile.h"

namespace {

using Bytes = std::vector<unsigned char>;

void ExpectSame(const Bytes& encoded, std::span<const unsigned char> input) {
    if (!std::equal(encoded.begin(), encoded.end(), input.begin(), input.end())) std::abort();
}

template <class T>
void DecodeAndReencode(std::span<const unsigned char> input) {
    std::string_view fault;
    auto elements = nb::DecodeNrbfArray<T>(input, fault);
    if (!elements) return;
    ExpectSame(nb::EncodeNrbfArray<T>(*elements), input);
}

template <class Read>
void ReadThroughFile(const char* name, const Bytes& bytes, Read read) {
    std::string path = nb::Files::DataFile(name);
    if (!nb::Files::WriteAtomic(path, bytes)) std::abort();
    read();
    nb::Files::Delete(path);
    nb::Files::Delete(nb::DamagedCopyName(path, 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool folderReady = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string folder = std::string(tmp ? tmp : "/tmp") + "/nibbet-fuzz-XXXXXX";
        return mkdtemp(folder.data()) && nb::Files::SetPersistentDataPath(folder);
    }();
    if (!folderReady) std::abort();

    std::span<const unsigned char> input(data, size);
    DecodeAndReencode<bool>(input);
    DecodeAndReencode<std::int32_t>(input);
    DecodeAndReencode<float>(input);
    std::string_view fault;
    if (auto matrix = nb::DecodeNrbfBoolMatrix(input, fault))
        ExpectSame(nb::EncodeNrbfBoolMatrix(*matrix), input);

    Bytes bytes(data, data + size);
    ReadThroughFile("/options.data", bytes, [] { nb::ReadOptions(); });
    ReadThroughFile("/tempLevel.data", bytes, [] { nb::ReadTempLevelData(); });
    ReadThroughFile("/worldMapPosition.data", bytes, [] { nb::ReadWorldMapPosition(); });
    ReadThroughFile("/level.data", bytes, [] { nb::ReadLevelData(0); });
    ReadThroughFile("/level.data", bytes, [] { nb::ReadLevelData(2); });
    return 0;
}
