/*
 * Keeps the path of the folder for saved data in one static string and does the program's reading,
 * replacing and deleting of files. The path is taken from SDL on first use, unless
 * SetPersistentDataPath ran before. Choosing a folder also sweeps out what an interrupted
 * WriteAtomic left in it. A failed read or write comes back as an empty optional or false.
 */
#include "platform/Files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace nb {
namespace {

std::string& DataPath() {
    static std::string path;
    return path;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// A lone separator stays, so "/" is still the root, while "saves//" becomes "saves".
void StripTrailingSeparators(std::string& path) {
    while (path.size() > 1 && IsSeparator(path.back())) path.pop_back();
}

bool MakeFolder(const std::string& path) {
    // create_directories returns false for a folder that already exists, so success is judged by
    // the error code.
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) Log("cannot create the data folder " + path + ": " + ec.message());
    return !ec;
}

bool WriteFully(int fd, const std::vector<unsigned char>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // One write may take only part of the bytes, so the loop goes on from done. A result of
        // zero counts as failure, or the loop might never end.
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The rename itself only lasts a power cut once the folder's entry is on disk too.
void SyncFolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

template <class Buffer>
std::optional<Buffer> ReadFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    Buffer out;
    char chunk[16384];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
    // fread gives 0 both at the end and on an error; the stream can tell them apart only until it
    // is closed.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return out;
}

}  // namespace

const std::string& Files::persistentDataPath() {
    std::string& path = DataPath();
    if (path.empty()) {
        // SDL creates its per-user folder itself.
        if (char* pref = SDL_GetPrefPath("Nibbet", "Nibbet")) {
            path = pref;
            SDL_free(pref);
            StripTrailingSeparators(path);
            RemoveTemporaries(path);
        } else {
            Log(std::string("no per-user data folder (") + SDL_GetError() + "), using .");
            // The fallback is stored too, so later calls neither ask SDL nor log again.
            path = ".";
        }
    }
    return path;
}

bool Files::SetPersistentDataPath(std::string path) {
    StripTrailingSeparators(path);
    if (path.empty()) path = ".";
    DataPath() = std::move(path);
    if (!MakeFolder(DataPath())) return false;
    RemoveTemporaries(DataPath());
    return true;
}

std::string Files::DataFile(const std::string& slashName) {
    const std::string& folder = persistentDataPath();
    // The stored path is not empty here, so back() has a character to read. Folder "/" with
    // "/level.data" loses one of its two separators; "saves" with "level.data" gains one.
    bool folderEnds = IsSeparator(folder.back());
    bool nameStarts = !slashName.empty() && IsSeparator(slashName.front());
    if (folderEnds && nameStarts) return folder + slashName.substr(1);
    if (folderEnds || nameStarts) return folder + slashName;
    return folder + "/" + slashName;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool Files::Delete(const std::string& path) {
    std::error_code ec;
    return std::filesystem::remove(path, ec);
}

std::optional<std::vector<unsigned char>> Files::ReadAll(const std::string& path) {
    return ReadFile<std::vector<unsigned char>>(path);
}

std::optional<std::string> Files::ReadText(const std::string& path) {
    return ReadFile<std::string>(path);
}

bool Files::WriteAtomic(const std::string& path, const std::vector<unsigned char>& bytes) {
    // Saved again unchanged (the map saves as it opens): no write, and no wait for the disk.
    if (auto held = ReadAll(path); held && *held == bytes) return true;
    std::string temp = path + std::string(kTemporaryMark) + "XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    // mkstemp makes the file private; the rewritten file keeps the old one's mode.
    struct stat old {};
    mode_t mode = stat(path.c_str(), &old) == 0 ? old.st_mode & 07777 : 0644;
    // The data must be on disk before the rename; otherwise a power cut could leave the name on a
    // file without its contents.
    bool ok = fchmod(fd, mode) == 0 && WriteFully(fd, bytes) && fsync(fd) == 0;
    // close stands first so that the descriptor is closed after a failed write too.
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}

bool Files::WriteWhole(const std::string& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // A full disk may only show when the buffer goes out at the close.
    return std::fclose(f) == 0 && ok;
}

void Files::RemoveTemporaries(const std::string& folder) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        // In "level.data.tmp-Ab12Cd" the mark is at 10, and 10 + 5 + 6 is the full length of 21.
        // The step to the next entry sets ec anew, so one file that cannot be removed does not end
        // the sweep.
        auto mark = name.rfind(kTemporaryMark);
        // WriteAtomic's names: the file's name, the mark and six characters of mkstemp.
        if (mark != std::string::npos && mark > 0 &&
            name.size() == mark + kTemporaryMark.size() + 6 && it->is_regular_file(ec))
            std::filesystem::remove(it->path(), ec);
    }
}

void Log(const std::string& line) {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    SDL_Log("%s", line.c_str());
#else
    // SDL's log writes to stderr on desktops; writing both would show every line twice.
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
#endif
}

}  // namespace nb
