/*
 * Reads, replaces and deletes save files, treating two kinds of trouble differently. A file with
 * bad content is renamed to a numbered copy, which frees its name for a new save. A file that
 * cannot be read stays where it is, and its path goes into a set that makes writes and deletes
 * refuse it. That protection starts with a failed read, so read a file before writing it; a later
 * read that succeeds or finds nothing lifts it.
 */
#include "worldmap/save/SaveFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

namespace nb {
namespace {

namespace fs = std::filesystem;

// Set-aside copies kept per save file; older ones go.
constexpr long kKeptDamaged = 5;
constexpr std::string_view kDamagedMark = ".damaged-";

// Files that exist but could not be read: writing over them could destroy progress that is
// only out of reach for a moment (permissions, a failing disk), so they are left alone.
std::set<std::string, std::less<>>& KeptUnreadable() {
    static std::set<std::string, std::less<>> paths;
    return paths;
}

void KeepUnreadable(const std::string& path, const std::string& why) {
    // `second` is true just when the path is new to the set, so repeated failures log one line.
    if (KeptUnreadable().insert(path).second)
        Log("save file " + path + " cannot be read (" + why +
            "); it is kept and the game runs on without saving over it");
}

// The numbers of the set-aside copies of `path` ("level.data.damaged-3" is 3).
std::vector<long> DamagedNumbers(const std::string& path) {
    std::vector<long> numbers;
    fs::path p(path);
    std::string prefix = p.filename().string() + std::string(kDamagedMark);
    fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    std::error_code ec;
    // With the error code, a folder that cannot be listed ends the loop instead of throwing; the
    // numbers found so far are returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        long n = 0;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        auto [ptr, err] = std::from_chars(first, last, n);
        // The whole rest of the name must be a positive number: "damaged-3.bak" stops before
        // `last` and is skipped.
        if (err == std::errc() && ptr == last && n > 0) numbers.push_back(n);
    }
    return numbers;
}

}  // namespace

std::string DamagedCopyName(const std::string& path, long number) {
    return path + std::string(kDamagedMark) + std::to_string(number);
}

void SetAsideDamagedSave(const std::string& path, std::string_view fault) {
    std::vector<long> numbers = DamagedNumbers(path);
    long next = 1;
    // One above the highest number, not the first gap, so a higher number stays the newer copy: 2
    // and 7 give 8.
    for (long n : numbers) next = std::max(next, n + 1);
    std::string aside = DamagedCopyName(path, next);
    std::error_code error;
    fs::rename(path, aside, error);
    std::string line = "save file " + path + " " + std::string(fault);
    if (error) {
        Log(line + "; read as missing, could not be moved aside: " + error.message());
        return;
    }
    Log(line + "; read as missing, moved to " + aside);
    for (long n : numbers)
        if (n <= next - kKeptDamaged) fs::remove_all(DamagedCopyName(path, n), error);
}

std::optional<std::vector<unsigned char>> ReadSaveBytes(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        // These two codes mean that nothing lies at the path. After another error a file may still
        // be there, so it is protected.
        if (errno != ENOENT && errno != ENOTDIR)
            KeepUnreadable(path, std::strerror(errno));
        else
            KeptUnreadable().erase(path);  // gone: nothing left to protect
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        SetAsideDamagedSave(path, "is not a file");
        return std::nullopt;
    }
    // Cleared so that an older error is not logged as the reason for this failure.
    errno = 0;
    auto bytes = Files::ReadAll(path);
    if (!bytes) {
        KeepUnreadable(path, errno ? std::strerror(errno) : "read error");
        return std::nullopt;
    }
    KeptUnreadable().erase(path);
    return bytes;
}

bool WriteSaveFile(std::string_view slashName, const std::vector<unsigned char>& bytes) {
    std::string path = Files::DataFile(std::string(slashName));
    if (KeptUnreadable().contains(path)) return false;
    if (Files::WriteAtomic(path, bytes)) return true;
    Log("save file " + path + " could not be written; any old one is kept");
    return false;
}

bool DeleteSaveFile(std::string_view slashName) {
    std::string path = Files::DataFile(std::string(slashName));
    if (KeptUnreadable().contains(path)) return false;
    return Files::Delete(path);
}

}  // namespace nb
