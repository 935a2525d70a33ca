// The data folder, path joining and the all-or-nothing file write.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Files.h"

namespace nb {
namespace {

namespace fs = std::filesystem;

// The tests work on the real file system, each in a fresh temporary folder that is removed
// afterwards. A write is judged in up to three ways: by its return value, by reading the file
// back, and by counting the folder's entries, since a leftover temporary file would raise the
// count. The failure cases provoke real errors from the system, such as a regular file where a
// folder is needed or a limit on file size. This helper turns text into the byte vector that
// WriteAtomic takes.
std::vector<unsigned char> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

struct FilesTest : ::testing::Test {
    fs::path dir;
    // mkdtemp fills in the X characters in place, so the folder's path is only known after the
    // call. A failed assertion here keeps the test body from running.
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "nibbet-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string At(const std::string& name) const { return (dir / name).string(); }
    // Counts files and folders directly inside the folder, without going deeper.
    size_t EntriesIn(const fs::path& folder) const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
    }
};

TEST_F(FilesTest, DataFolderIsCreatedAndJoinedWithOneSeparator) {
    // None of the three levels exists yet, so the first case has to create the whole chain. The
    // later cases meet a folder that is already there and must succeed too.
    const std::string deep = At("a/b/save");
    struct Case {
        std::string folder, name;
    };
    // Extra slashes at the end of the folder and a missing slash before the name must all give the
    // same joined path.
    const Case cases[] = {{deep, "/level.data"},
                          {deep + "/", "/level.data"},
                          {deep + "//", "/level.data"},
                          {deep, "level.data"}};
    for (const Case& c : cases) {
        EXPECT_TRUE(Files::SetPersistentDataPath(c.folder));
        EXPECT_EQ(Files::persistentDataPath(), deep) << c.folder;
        EXPECT_EQ(Files::DataFile(c.name), deep + "/level.data") << c.folder << " + " << c.name;
    }
    EXPECT_TRUE(fs::is_directory(deep));
}

TEST_F(FilesTest, DataFolderUnderARegularFileFails) {
    std::ofstream(At("plain")) << "x";
    EXPECT_FALSE(Files::SetPersistentDataPath(At("plain/save")));
}

TEST_F(FilesTest, WriteAtomicReplacesTheContentAndLeavesNoTemporary) {
    const std::string path = At("level.data");
    ASSERT_TRUE(Files::WriteAtomic(path, Bytes("a longer first content")));
    // The second content is shorter, so any tail left over from the first would show up when the
    // file is read back.
    ASSERT_TRUE(Files::WriteAtomic(path, Bytes("short")));
    EXPECT_EQ(Files::ReadText(path), "short");
    EXPECT_EQ(EntriesIn(dir), 1u);
}

// A save of what the file holds already writes nothing: the file is the same one (a rename
// would give a new one), and a real change still replaces it.
TEST_F(FilesTest, WriteAtomicOfTheSameBytesLeavesTheFileAlone) {
    const std::string path = At("level.data");
    auto inode = [&] {
        // Zeroed first, so a failed stat gives inode 0 and not a random number.
        struct stat s {};
        stat(path.c_str(), &s);
        return s.st_ino;
    };
    ASSERT_TRUE(Files::WriteAtomic(path, Bytes("stars")));
    const auto first = inode();
    ASSERT_TRUE(Files::WriteAtomic(path, Bytes("stars")));
    EXPECT_EQ(inode(), first);
    ASSERT_TRUE(Files::WriteAtomic(path, Bytes("stars!")));
    // The new file is written while the old one still holds its inode, so the two numbers cannot
    // be equal after the rename.
    EXPECT_NE(inode(), first);
    EXPECT_EQ(Files::ReadText(path), "stars!");
}

TEST_F(FilesTest, BinaryContentRoundTrips) {
    // Zero bytes would cut the content short if it were handled as a C string, and the line-end
    // characters would change under text-mode translation.
    const std::vector<unsigned char> bytes = {0, 1, 0xff, 0, '\n', '\r', 0x80};
    ASSERT_TRUE(Files::WriteAtomic(At("bin"), bytes));
    EXPECT_EQ(Files::ReadAll(At("bin")), bytes);
    ASSERT_TRUE(Files::WriteAtomic(At("empty"), {}));
    // An empty file reads back as an empty vector, which is different from the missing value
    // returned when there is no file.
    EXPECT_EQ(Files::ReadAll(At("empty")), std::vector<unsigned char>{});
}

TEST_F(FilesTest, WriteIntoAFolderThatCannotExistFails) {
    std::ofstream(At("plain")) << "x";
    EXPECT_FALSE(Files::WriteAtomic(At("plain/level.data"), Bytes("data")));
    EXPECT_EQ(Files::ReadText(At("plain")), "x");
    EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST_F(FilesTest, WriteThatFailsMidwayKeepsTheOldFile) {
    const std::string path = At("level.data");
    ASSERT_TRUE(Files::WriteAtomic(path, Bytes("old save")));
    // A file size limit makes the write itself fail part of the way through, as a full disk
    // would (root ignores permissions, so a read-only folder would not do).
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered, because a process without privileges can raise that again up
    // to the hard limit.
    small.rlim_cur = 1024;
    // By default SIGXFSZ ends the process. When it is ignored, the write past the limit returns an
    // error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // 8192 bytes against a limit of 1024 cannot be written whole. The result is kept in a variable
    // so that the limit and the signal handler are restored before any expectation can fail or
    // print.
    bool written = Files::WriteAtomic(path, std::vector<unsigned char>(8192, 'n'));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(Files::ReadText(path), "old save");
    EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST_F(FilesTest, RenameOntoAFolderFailsAndCleansUp) {
    // A file cannot be renamed onto a folder, so the failure comes at the last step, when the
    // temporary file already exists and has to be removed. The count of one is the folder itself.
    fs::create_directories(dir / "taken" / "inside");
    EXPECT_FALSE(Files::WriteAtomic(At("taken"), Bytes("data")));
    EXPECT_TRUE(fs::is_directory(dir / "taken" / "inside"));
    EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST_F(FilesTest, ExistsDeleteAndReadingMissingFiles) {
    const std::string path = At("tempLevel.data");
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_FALSE(Files::ReadAll(path).has_value());
    EXPECT_FALSE(Files::ReadText(path).has_value());
    // Deleting a missing file reports false, so the result tells whether something was really
    // removed.
    EXPECT_FALSE(Files::Delete(path));
    ASSERT_TRUE(Files::WriteAtomic(path, Bytes("x")));
    EXPECT_TRUE(Files::Exists(path));
    EXPECT_TRUE(Files::Delete(path));
    EXPECT_FALSE(Files::Exists(path));
}

}  // namespace
}  // namespace nb
