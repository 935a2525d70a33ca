#pragma once
// Keeps every test away from the player's own saves. The data folder a test sees unless it makes
// its own (TempDataDir) is an empty guard folder, and SDL's per-user folder points into it too;
// a test that leaves anything there fails, naming the files, and the guard is emptied again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace nb::test {

class DataFolderGuard : public testing::EmptyTestEventListener {
public:
    /// Makes the guard folder and points XDG_DATA_HOME at it; call before any test runs.
    DataFolderGuard();
    ~DataFolderGuard() override;
    DataFolderGuard(const DataFolderGuard&) = delete;
    DataFolderGuard& operator=(const DataFolderGuard&) = delete;

    /// Every test starts in the guard, whatever folder the one before it chose.
    void OnTestStart(const testing::TestInfo&) override;
    void OnTestEnd(const testing::TestInfo&) override;

private:
    std::filesystem::path guard_;
};

}  // namespace nb::test
