#pragma once
// A fresh persistent data folder for one test, removed afterwards; the previous folder is
// restored so tests do not see each other's files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/Files.h"

namespace nb::test {

class TempDataDir {
public:
    TempDataDir() : previous_(Files::persistentDataPath()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nibbet-data-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        EXPECT_FALSE(path_.empty()) << "no temporary folder";
        Files::SetPersistentDataPath(path_.string());
    }
    ~TempDataDir() {
        Files::SetPersistentDataPath(previous_);
        if (!path_.empty()) std::filesystem::remove_all(path_);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /// A save file's full path, as "/level.data".
    std::string File(const std::string& slashName) const { return Files::DataFile(slashName); }
    bool Has(const std::string& slashName) const {
        return std::filesystem::exists(File(slashName));
    }

private:
    std::string previous_;
    std::filesystem::path path_;
};

}  // namespace nb::test
