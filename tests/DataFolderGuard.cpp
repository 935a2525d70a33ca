/*
 * Points the data folder at an empty temporary directory and fails a test that leaves something in
 * it. Each test start selects the directory again, and each test end lists what is there and then
 * empties it, so one test's leftovers are not blamed on the next.
 */
#include "DataFolderGuard.h"

#include <stdlib.h>

#include <cstdio>
#include <system_error>

#include "platform/Files.h"

namespace nb::test {

DataFolderGuard::DataFolderGuard() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nibbet-guard-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so `pattern` holds the real path afterwards.
    if (!mkdtemp(pattern.data())) {
        std::perror("nibbet tests: cannot make the guard data folder");
        std::exit(2);
    }
    guard_ = pattern;
    // Set once, before any thread reads the environment.
    setenv("XDG_DATA_HOME", guard_.c_str(), 1);
    Files::SetPersistentDataPath(guard_.string());
}

DataFolderGuard::~DataFolderGuard() {
    std::error_code ec;
    std::filesystem::remove_all(guard_, ec);
}

void DataFolderGuard::OnTestStart(const testing::TestInfo&) {
    Files::SetPersistentDataPath(guard_.string());
}

void DataFolderGuard::OnTestEnd(const testing::TestInfo&) {
    std::string left;
    std::error_code ec;
    // Folders are listed as well as files, so even an empty directory fails the test.
    for (auto it = std::filesystem::recursive_directory_iterator(guard_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        left += " " + std::filesystem::relative(it->path(), guard_).string();
    if (left.empty()) return;
    ADD_FAILURE() << "wrote into the default data folder, the player's own outside the tests "
                     "(give the test a TempDataDir):"
                  << left;
    for (const auto& entry : std::filesystem::directory_iterator(guard_, ec))
        std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace nb::test
