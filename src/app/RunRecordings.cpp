/*
 * Picks the file name for the next recording by reading the numbers already in the folder, and
 * deletes recordings that have become too old.
 */
#include "app/RunRecordings.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <vector>

#include "platform/Files.h"

namespace nb {
namespace {

namespace fs = std::filesystem;

// With the new one, this many recordings stay.
constexpr long kKeptRuns = 5;

std::string RunFile(const fs::path& folder, long n) {
    return (folder / ("run-" + std::to_string(n) + ".txt")).string();
}

}  // namespace

std::string NextRunRecording() {
    fs::path folder = Files::DataFile("/runs");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Log("cannot record this run into " + folder.string() + ": " + ec.message());
        return {};
    }
    std::vector<long> numbers;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        long n = 0;
        if (!name.starts_with("run-") || !name.ends_with(".txt")) continue;
        const char* first = name.data() + 4;
        const char* last = name.data() + name.size() - 4;
        auto [ptr, err] = std::from_chars(first, last, n);
        // The digits must fill the whole gap between "run-" and ".txt", so a file such as
        // "run-3b.txt" is neither counted nor deleted.
        if (err == std::errc() && ptr == last && n > 0) numbers.push_back(n);
    }
    long next = numbers.empty() ? 1 : *std::max_element(numbers.begin(), numbers.end()) + 1;
    // With runs 1 to 5 present, next is 6 and run 1 goes, which leaves 2 to 5 beside the new one.
    for (long n : numbers)
        if (n <= next - kKeptRuns) fs::remove(RunFile(folder, n), ec);
    return RunFile(folder, next);
}

}  // namespace nb
