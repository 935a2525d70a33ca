#pragma once
// The persistent data folder and small file helpers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

class Files {
public:
    /// The folder for saved data, without a trailing separator: --data-dir, or SDL's
    /// per-user folder. Created when missing.
    static const std::string& persistentDataPath();
    /// Uses `path` as the data folder (created with its parents when missing). False, with
    /// a log line, when the folder cannot be made; the path is taken all the same.
    static bool SetPersistentDataPath(std::string path);
    /// The data folder joined with a name that starts with "/" (as "/level.data"),
    /// without doubling the separator.
    static std::string DataFile(const std::string& slashName);

    static bool Exists(const std::string& path);
    /// True when a file was removed (false when there was none or it could not go).
    static bool Delete(const std::string& path);
    static std::optional<std::vector<unsigned char>> ReadAll(const std::string& path);
    /// Writes a temporary file in the same folder, flushes it and renames it over `path`,
    /// so a crash mid-write never leaves a half-written file. On failure the old file is
    /// untouched, the temporary is gone and the result is false. The file keeps its mode
    /// (0644 when new).
    static bool WriteAtomic(const std::string& path, const std::vector<unsigned char>& bytes);
    static std::optional<std::string> ReadText(const std::string& path);
    /// Writes `bytes` to `path` in place (outputs such as screenshots, which may be devices);
    /// false when any of it did not reach the file, a full disk included.
    static bool WriteWhole(const std::string& path, std::string_view bytes);
    /// Removes the temporary files WriteAtomic left in `folder` when the game was killed
    /// mid-write (done when the data folder is chosen).
    static void RemoveTemporaries(const std::string& folder);

private:
    static constexpr std::string_view kTemporaryMark = ".tmp-";
};

/// The platform's debug log, one line (stderr on desktops, the system log on devices).
void Log(const std::string& line);

}  // namespace nb
