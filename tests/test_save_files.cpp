// The save files: their exact bytes, round trips, and damaged or interrupted files that must
// never cost the player what is already on disk.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "FileSizeCap.h"
#include "platform/Files.h"
#include "worldmap/save/LevelDataFile.h"
#include "worldmap/save/NrbfArray.h"
#include "worldmap/save/OptionsFile.h"
#include "worldmap/save/SaveFile.h"
#include "worldmap/save/TempLevelDataFile.h"
#include "worldmap/save/WorldMapPositionFile.h"

namespace nb {
namespace {

using Bytes = std::vector<unsigned char>;
using test::FileSizeCap;

// Pairs of digits become one byte, and single spaces between pairs are skipped. The inner
// increment steps over the second digit of a pair, so in "0F 01" the index goes 0, 2, 3 and yields
// 15 and 1. Digits of one byte must stand together, and text that is not hex makes std::stoi
// throw.
Bytes Hex(std::string_view text) {
    Bytes out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') continue;
        out.push_back(static_cast<unsigned char>(std::stoi(std::string(text.substr(i, 2)), 0, 16)));
        ++i;
    }
    return out;
}

Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Overwrites bytes in place and keeps the length. The vector is taken by value, so the shared
// constants stay as they are, and at() throws if a patch would run past the end instead of growing
// the file.
Bytes With(Bytes bytes, size_t at, std::initializer_list<unsigned char> patch) {
    for (unsigned char b : patch) bytes.at(at++) = b;
    return bytes;
}

// Stores the number low byte first, as the files do: 65536 becomes 00 00 01 00 and -1 becomes FF
// FF FF FF. The shifts work on the unsigned copy so that negative values split into bytes cleanly.
Bytes WithInt32(Bytes bytes, size_t at, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    return With(std::move(bytes), at,
                {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                 static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)});
}

// Cells are given row by row, so the cell at row r and column c is element r * columns + c.
Bytes Matrix(std::int32_t rows, std::int32_t columns, std::vector<bool> cells) {
    return EncodeNrbfBoolMatrix({rows, columns, std::move(cells)});
}

// The 17 bytes that the four layouts share: one record byte, then four 32-bit numbers at offsets
// 1, 5, 9 and 13. It must stay above the constants built from it with Cat, because globals in one
// source file are initialised from top to bottom.
const Bytes kHeader = Hex("00 01 00 00 00 FF FF FF FF 01 00 00 00 00 00 00 00");
// The four files as the game writes them, for the values below.
const Bytes kOptionsMusicOnly =
    Hex("00 01 00 00 00 FF FF FF FF 01 00 00 00 00 00 00 00 0F 01 00 00 00 02 00 00 00 01 01 00 "
        "0B");
// After the 17 header bytes come the record byte, a 4-byte object id, a 4-byte length and the
// element type at offset 26. The elements 1, 0, 1, 3 start at 27 with four bytes apiece, and 0B
// closes the file: 27 + 16 + 1 = 44 bytes.
const Bytes kResult1013 =
    Hex("00 01 00 00 00 FF FF FF FF 01 00 00 00 00 00 00 00 0F 01 00 00 00 04 00 00 00 08 01 00 "
        "00 00 00 00 00 00 01 00 00 00 03 00 00 00 0B");
// The byte 0B occurs twice with different roles: at offset 26 it is the element type of the
// floats, and at the end it closes the message. 1.5 is stored as 00 00 C0 3F and -2 as 00 00 00
// C0.
const Bytes kPosition =
    Cat(kHeader, Hex("0F 01 00 00 00 03 00 00 00 0B 00 00 C0 3F 00 00 00 C0 00 00 00 00 0B"));
// Two dimensions need a longer preamble: rank at 23, rows at 27, columns at 31, and the first star
// at 37. The six cells 1 0 1 0 0 0 are the two rows of kTwoLevelStars.
const Bytes kTwoLevels =
    Hex("00 01 00 00 00 FF FF FF FF 01 00 00 00 00 00 00 00 07 01 00 00 00 02 02 00 00 00 02 00 "
        "00 00 03 00 00 00 00 01 01 00 01 00 00 00 0B");
const std::array<LevelStars, 2> kTwoLevelStars = {LevelStars{true, false, true},
                                                  LevelStars{false, false, false}};

// Gives a test its own empty folder and points the data path at it. The readers and writers under
// test take no path, so they work on whatever folder was set last; a test that changes the data
// path affects its later calls, until the next SetUp sets it again.
class SaveFiles : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/nibbet-save-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        ASSERT_TRUE(Files::SetPersistentDataPath(dir_));
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The folder name has no slash at its end, so names are passed with a leading one, as in
    // "/level.data".
    std::string Path(std::string_view name) const { return dir_ + std::string(name); }
    // Replaces whatever the file held before. The stream is a temporary that is closed at the end
    // of the statement, so the bytes are on disk before the next call reads them.
    void Put(std::string_view name, const Bytes& bytes) const {
        std::ofstream(Path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // A file that cannot be read gives the same empty result as an empty file. Comparing with
    // non-empty bytes therefore also proves that the file is there.
    Bytes Get(std::string_view name) const { return Files::ReadAll(Path(name)).value_or(Bytes{}); }
    // Lists whatever the folder holds, including set-aside copies and temporaries, which is how
    // tests notice stray files. Directory order is unspecified, hence the sort before comparing.
    std::vector<std::string> Folder() const {
        std::vector<std::string> names;
        for (auto& entry : std::filesystem::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dir_;
};

// Counts lines, not occurrences, so one message that gives the path twice counts once. The name of
// a set-aside copy starts with the path, so a separate line about the copy would count as well.
size_t LinesNaming(const std::string& log, const std::string& path) {
    size_t count = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) count += line.find(path) != line.npos;
    return count;
}

TEST_F(SaveFiles, WritesTheExactBytesOfEachFile) {
    struct Case {
        const char* name;
        std::function<bool()> write;
        Bytes bytes;
    } cases[] = {
        {"/options.data",
         [] {
             return WriteOptions({true, false});
         },
         kOptionsMusicOnly},
        {"/tempLevel.data",
         [] {
             return WriteTempLevelData({true, false, true, 3});
         },
         kResult1013},
        {"/worldMapPosition.data",
         [] {
             return WriteWorldMapPosition({1.5f, -2.0f, 0.0f});
         },
         kPosition},
        {"/level.data", [] { return WriteLevelData(kTwoLevelStars); }, kTwoLevels},
    };
    // These sizes check the hand-written constants themselves, so a byte lost while editing one
    // shows up here rather than as a puzzling mismatch below.
    EXPECT_EQ(kOptionsMusicOnly.size(), 30u);
    EXPECT_EQ(kPosition.size(), 40u);
    EXPECT_EQ(kResult1013.size(), 44u);
    EXPECT_EQ(kTwoLevels.size(), 38u + 3 * 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.write());
        EXPECT_EQ(Get(c.name), c.bytes);
    }
    // Nothing but the files themselves: no temporaries are left behind.
    EXPECT_EQ(Folder(), (std::vector<std::string>{"level.data", "options.data", "tempLevel.data",
                                                  "worldMapPosition.data"}));
}

TEST_F(SaveFiles, ReadsTheExactBytesOfEachFile) {
    // The input comes from the constants and not from the writers. A mistake made alike in a
    // writer and its reader would pass a round trip, but not this.
    Put("/options.data", kOptionsMusicOnly);
    Put("/tempLevel.data", kResult1013);
    Put("/worldMapPosition.data", kPosition);
    Put("/level.data", kTwoLevels);

    auto options = ReadOptions();
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->musicOn);
    EXPECT_FALSE(options->sfxOn);

    auto result = ReadTempLevelData();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->teethStar);
    EXPECT_FALSE(result->mobStar);
    EXPECT_TRUE(result->levelComplete);
    EXPECT_EQ(result->levelIndex, 3);

    // The reader returns an optional, and an empty one is unequal to any vector, so this
    // comparison also fails if nothing was read.
    EXPECT_EQ(ReadWorldMapPosition(), Vec3(1.5f, -2.0f, 0.0f));

    auto levels = ReadLevelData(2);
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ((*levels)[i].starBabyTeeth, kTwoLevelStars[i].starBabyTeeth) << i;
        EXPECT_EQ((*levels)[i].starEnemies, kTwoLevelStars[i].starEnemies) << i;
        EXPECT_EQ((*levels)[i].starLevelComplete, kTwoLevelStars[i].starLevelComplete) << i;
    }
}

TEST_F(SaveFiles, ResultFlagsAreTrueWhenNotZero) {
    // Besides 1, the flags may hold any other number: 7 and -1 both read as true, and just 0 as
    // false. The fourth value is the level index and is kept as the number 2.
    Put("/tempLevel.data", EncodeNrbfArray<std::int32_t>({7, 0, -1, 2}));
    auto result = ReadTempLevelData();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->teethStar);
    EXPECT_FALSE(result->mobStar);
    EXPECT_TRUE(result->levelComplete);
    EXPECT_EQ(result->levelIndex, 2);
}

TEST_F(SaveFiles, ValuesSurviveARoundTrip) {
    for (bool music : {false, true}) {
        for (bool sfx : {false, true}) {
            ASSERT_TRUE(WriteOptions({music, sfx}));
            auto back = ReadOptions();
            ASSERT_TRUE(back);
            EXPECT_EQ(back->musicOn, music);
            EXPECT_EQ(back->sfxOn, sfx);
        }
    }
    // The lowest 32-bit integer shows that the level index is stored as it is, without a range
    // check or a loss of sign.
    for (LevelResult r : {LevelResult{false, true, false, 0}, LevelResult{true, true, true, 19},
                          LevelResult{false, false, true, std::numeric_limits<int32_t>::min()}}) {
        ASSERT_TRUE(WriteTempLevelData(r));
        auto back = ReadTempLevelData();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->teethStar, r.teethStar);
        EXPECT_EQ(back->mobStar, r.mobStar);
        EXPECT_EQ(back->levelComplete, r.levelComplete);
        EXPECT_EQ(back->levelIndex, r.levelIndex);
    }
    // Extreme but finite values must come back unchanged; NaN and infinity are left out because
    // the reader treats them as damage.
    for (Vec3 p : {Vec3{-0.0f, 1e30f, -1e-30f}, Vec3{std::numeric_limits<float>::denorm_min(),
                                                     std::numeric_limits<float>::max(), 12.25f}}) {
        ASSERT_TRUE(WriteWorldMapPosition(p));
        EXPECT_EQ(ReadWorldMapPosition(), p);
    }
    // Every star pattern of three levels, plus a map with no levels at all.
    std::vector<LevelStars> levels;
    // Each number from 0 to 7 makes one level, with its lowest bit as the first star: 5 is binary
    // 101 and gives true, false, true.
    for (int bits = 0; bits < 8; ++bits)
        levels.push_back({(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0});
    // The empty map has to come first. Saving keeps rows that the file has beyond the map, so
    // writing zero levels over the eight would leave 62 bytes and not the 38 expected for a count
    // of 0.
    for (size_t count : {size_t{0}, levels.size()}) {
        ASSERT_TRUE(WriteLevelData(std::span(levels.data(), count)));
        EXPECT_EQ(Get("/level.data").size(), 38 + 3 * count);
        auto back = ReadLevelData(count);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->size(), count);
        for (size_t i = 0; i < count; ++i) {
            EXPECT_EQ((*back)[i].starBabyTeeth, levels[i].starBabyTeeth) << i;
            EXPECT_EQ((*back)[i].starEnemies, levels[i].starEnemies) << i;
            EXPECT_EQ((*back)[i].starLevelComplete, levels[i].starLevelComplete) << i;
        }
    }
}

TEST_F(SaveFiles, LevelRowsAreAsLongAsTheFileSays) {
    // Four columns: row 1 starts at element 4, not 3.
    Put("/level.data", Matrix(3, 4, {1, 0, 0, 0, /**/ 0, 1, 1, 0, /**/ 1, 1, 1, 1}));
    // Asks for fewer levels than the three rows stored. With a fixed step of three, row 1 would be
    // read from elements 3 to 5, which are 0, 0, 1, and its second star would wrongly be off.
    auto levels = ReadLevelData(2);
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->size(), 2u);
    EXPECT_TRUE((*levels)[0].starBabyTeeth);
    EXPECT_FALSE((*levels)[0].starEnemies);
    EXPECT_FALSE((*levels)[1].starBabyTeeth);
    EXPECT_TRUE((*levels)[1].starEnemies);
    EXPECT_TRUE((*levels)[1].starLevelComplete);
}

// A star file from a game with fewer or more levels, or stars per level, is no damage: every
// star it holds is read where the map has a place for it and stays on disk where it has not.
TEST_F(SaveFiles, AStarFileOfAnotherSizeKeepsEveryStarItHolds) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::array<LevelStars, 2> written = {LevelStars{false, true, false},
                                               LevelStars{true, true, true}};
    // The rewritten table is as large as the larger of file and map in both directions, with at
    // least three columns. In the case of 3 rows by 2 columns, rows 0 and 1 take the written
    // stars, while the old row 0 1 is widened to 0 1 0. A table with no cells holds no stars, so
    // its huge row or column count is not carried over.
    struct Case {
        const char* name;
        Bytes stored;
        std::array<LevelStars, 2> read;  // by a map of two levels
        Bytes rewritten;                 // after that map writes `written`
    } cases[] = {
        {"one row: the second level gains an empty one",
         Matrix(1, 3, {1, 0, 1}),
         {LevelStars{true, false, true}, LevelStars{}},
         Matrix(2, 3, {0, 1, 0, 1, 1, 1})},
        {"a third row stays as it was",
         Matrix(3, 3, {1, 0, 0, 0, 1, 0, 1, 0, 1}),
         {LevelStars{true, false, false}, LevelStars{false, true, false}},
         Matrix(3, 3, {0, 1, 0, 1, 1, 1, 1, 0, 1})},
        {"a fourth column stays as it was",
         Matrix(2, 4, {1, 1, 0, 1, 0, 0, 1, 0}),
         {LevelStars{true, true, false}, LevelStars{false, false, true}},
         Matrix(2, 4, {0, 1, 0, 1, 1, 1, 1, 0})},
        {"two stars per level: the third reads as not won",
         Matrix(2, 2, {1, 0, 0, 1}),
         {LevelStars{true, false, false}, LevelStars{false, true, false}},
         Matrix(2, 3, {0, 1, 0, 1, 1, 1})},
        {"a row more and a column fewer",
         Matrix(3, 2, {0, 0, 1, 1, 0, 1}),
         {LevelStars{}, LevelStars{true, true, false}},
         Matrix(3, 3, {0, 1, 0, 1, 1, 1, 0, 1, 0})},
        {"no cells, however many rows it names",
         Matrix(kMax, 0, {}),
         {},
         Matrix(2, 3, {0, 1, 0, 1, 1, 1})},
        {"no cells, however many columns it names",
         Matrix(0, kMax, {}),
         {},
         Matrix(2, 3, {0, 1, 0, 1, 1, 1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put("/level.data", c.stored);
        testing::internal::CaptureStderr();
        auto levels = ReadLevelData(2);
        // Another size must not be reported either; a log line here would mean the file was taken
        // for damaged.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_TRUE(levels);
        ASSERT_EQ(levels->size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ((*levels)[i].starBabyTeeth, c.read[i].starBabyTeeth) << i;
            EXPECT_EQ((*levels)[i].starEnemies, c.read[i].starEnemies) << i;
            EXPECT_EQ((*levels)[i].starLevelComplete, c.read[i].starLevelComplete) << i;
        }
        // The writer is given just two levels, so the extra cells in the expected bytes can only
        // come from what is already on disk.
        ASSERT_TRUE(WriteLevelData(written));
        EXPECT_EQ(Get("/level.data"), c.rewritten);
        // No set-aside copy may appear beside the file, since its contents were merged and not
        // rejected.
        EXPECT_EQ(Folder(), std::vector<std::string>{"level.data"});
    }
}

TEST_F(SaveFiles, MissingFilesReadAsMissingAndCreateNothing) {
    // Plain reading has no side effects; creating a file with defaults is left to
    // ReadOrCreateOptions.
    EXPECT_FALSE(ReadOptions());
    EXPECT_FALSE(ReadLevelData(3));
    EXPECT_FALSE(ReadTempLevelData());
    EXPECT_FALSE(ReadWorldMapPosition());
    EXPECT_TRUE(Folder().empty());
}

TEST_F(SaveFiles, OptionsAreCreatedBothOnWhenMissing) {
    SoundOptions first = ReadOrCreateOptions();
    EXPECT_TRUE(first.musicOn);
    EXPECT_TRUE(first.sfxOn);
    EXPECT_EQ(Get("/options.data"), Cat(kHeader, Hex("0F 01 00 00 00 02 00 00 00 01 01 01 0B")));

    // With a file present, the stored choice must win over the defaults. The second check reads
    // the disk again, to show that the call before it did not put both switches back on.
    ASSERT_TRUE(WriteOptions({false, true}));
    EXPECT_FALSE(ReadOrCreateOptions().musicOn);
    EXPECT_FALSE(ReadOptions()->musicOn);
}

TEST_F(SaveFiles, DeleteRemovesTheFile) {
    ASSERT_TRUE(WriteLevelData(kTwoLevelStars));
    ASSERT_TRUE(WriteTempLevelData({}));
    EXPECT_TRUE(DeleteLevelData());
    EXPECT_TRUE(DeleteTempLevelData());
    EXPECT_TRUE(Folder().empty());
    // Deleting what is no longer there reports false, so a true result means a file was really
    // removed.
    EXPECT_FALSE(DeleteLevelData());
    EXPECT_FALSE(DeleteTempLevelData());
}

// --- Damaged files ---------------------------------------------------------------------------

struct Damage {
    std::string what;
    Bytes bytes;
};

// One row of the damage test. The valid bytes serve as the base for damage and as proof that the
// reader accepts an undamaged file, without which a reader that refuses everything would pass.
struct SaveFileKind {
    const char* name;
    Bytes valid;
    std::function<bool()> reads;  // the reader found a value
    std::vector<Damage> own;      // damage only this file's layout can have
};

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Offsets in the one-dimensional files.
constexpr size_t kLengthAt = 22;
// The type byte follows the four bytes of the length, and the elements start right after it, at
// 27.
constexpr size_t kTypeAt = 26;

// The count must be the number of elements that valid really holds, since count + 1 has to claim
// one too many: for the options a length of 3 would take the closing 0B as a switch. The last case
// is well formed, 27 bytes with length 0 and a closing 0B, and must be refused for having too few
// values.
std::vector<Damage> OneDimensionalDamage(const Bytes& valid, std::int32_t count) {
    return {
        {"length INT32_MAX", WithInt32(valid, kLengthAt, kMax)},
        {"length INT32_MAX - 1", WithInt32(valid, kLengthAt, kMax - 1)},
        {"length INT32_MIN", WithInt32(valid, kLengthAt, kMin)},
        {"length -1", WithInt32(valid, kLengthAt, -1)},
        {"length one more than present", WithInt32(valid, kLengthAt, count + 1)},
        {"a two-dimensional array", Matrix(1, count, std::vector<bool>(count))},
        {"an array of objects record", With(valid, 17, {0x10})},
        {"a rectangular array record id", With(valid, 17, {0x07})},
        {"no elements",
         Cat(WithInt32(Bytes(valid.begin(), valid.begin() + kTypeAt + 1), kLengthAt, 0), {0x0B})},
    };
}

std::vector<SaveFileKind> Kinds() {
    SaveFileKind options{"/options.data", kOptionsMusicOnly,
                         [] { return ReadOptions().has_value(); },
                         OneDimensionalDamage(kOptionsMusicOnly, 2)};
    // A switch is a byte of 0 or 1. Unlike the numbers in the level result, a 2 is damage here and
    // does not count as on. A lone switch is a well-formed array but too short.
    options.own.insert(options.own.end(),
                       {
                           {"ints instead of booleans", EncodeNrbfArray<std::int32_t>({1, 0})},
                           {"bytes instead of booleans", With(kOptionsMusicOnly, kTypeAt, {0x02})},
                           {"one switch", EncodeNrbfArray<bool>({true})},
                           {"a boolean of 2", With(kOptionsMusicOnly, 27, {0x02})},
                       });

    SaveFileKind result{"/tempLevel.data", kResult1013,
                        [] { return ReadTempLevelData().has_value(); },
                        OneDimensionalDamage(kResult1013, 4)};
    // Integers and floats are both four bytes wide, so changing just the type code leaves the size
    // right. Nothing but a check of the type can refuse that file.
    result.own.insert(result.own.end(),
                      {
                          {"floats instead of ints", EncodeNrbfArray<float>({1, 0, 1, 3})},
                          {"singles code on int bytes", With(kResult1013, kTypeAt, {0x0B})},
                          {"three values", EncodeNrbfArray<std::int32_t>({1, 0, 1})},
                      });

    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    SaveFileKind position{"/worldMapPosition.data", kPosition,
                          [] { return ReadWorldMapPosition().has_value(); },
                          OneDimensionalDamage(kPosition, 3)};
    // The last two are perfectly formed arrays of three floats. They are refused for their values,
    // so the reader has to look at the coordinates as well as the layout.
    position.own.insert(position.own.end(),
                        {
                            {"ints instead of floats", EncodeNrbfArray<std::int32_t>({1, 2, 0})},
                            {"two coordinates", EncodeNrbfArray<float>({1.5f, -2})},
                            {"a NaN", EncodeNrbfArray<float>({1.5f, kNan, 0})},
                            {"an infinity", EncodeNrbfArray<float>({-kInf, 0, 0})},
                        });

    // Offsets in "/level.data".
    constexpr size_t kArrayTypeAt = 22, kRankAt = 23, kRowsAt = 27, kColumnsAt = 31,
                     kElementTypeAt = 35, kPrimitiveAt = 36;
    // The sizes are chosen to break careless arithmetic. 65536 times 65536 is 0 in 32 bits, and
    // INT32_MAX squared is 1, so the cell count must be computed in a wider type or checked before
    // use. The rank-3 array and the one-dimensional one hold the same six stars as the valid file,
    // so it is their shape that must be refused. One row more claims nine cells where six are
    // present.
    SaveFileKind levels{
        "/level.data",
        kTwoLevels,
        [] { return ReadLevelData(2).has_value(); },
        {
            {"a one-dimensional array",
             EncodeNrbfArray<bool>({true, false, true, false, false, false})},
            {"a single-primitive record id", With(kTwoLevels, 17, {0x0F})},
            {"array type single", With(kTwoLevels, kArrayTypeAt, {0x00})},
            {"array type jagged", With(kTwoLevels, kArrayTypeAt, {0x01})},
            {"array type rectangular with offsets", With(kTwoLevels, kArrayTypeAt, {0x05})},
            {"rank 1", WithInt32(kTwoLevels, kRankAt, 1)},
            {"rank INT32_MAX", WithInt32(kTwoLevels, kRankAt, kMax)},
            {"rank -1", WithInt32(kTwoLevels, kRankAt, -1)},
            {"a whole rank-3 array",
             Cat(kHeader, Hex("07 01 00 00 00 02 03 00 00 00 02 00 00 00 01 00 00 "
                              "00 03 00 00 00 00 01 01 00 01 00 00 00 0B"))},
            {"rows INT32_MAX", WithInt32(kTwoLevels, kRowsAt, kMax)},
            {"columns INT32_MAX", WithInt32(kTwoLevels, kColumnsAt, kMax)},
            {"rows and columns INT32_MAX",
             WithInt32(WithInt32(kTwoLevels, kRowsAt, kMax), kColumnsAt, kMax)},
            {"rows 65536, columns 65536 (product wraps in 32 bits)",
             WithInt32(WithInt32(kTwoLevels, kRowsAt, 65536), kColumnsAt, 65536)},
            {"rows INT32_MIN", WithInt32(kTwoLevels, kRowsAt, kMin)},
            {"columns -3", WithInt32(kTwoLevels, kColumnsAt, -3)},
            {"one row more than present", WithInt32(kTwoLevels, kRowsAt, 3)},
            {"element type string", With(kTwoLevels, kElementTypeAt, {0x01})},
            {"element type object", With(kTwoLevels, kElementTypeAt, {0x02})},
            {"bytes instead of booleans", With(kTwoLevels, kPrimitiveAt, {0x02})},
            {"ints instead of booleans", With(kTwoLevels, kPrimitiveAt, {0x08})},
            {"a star of 2", With(kTwoLevels, 37, {0x02})},
        }};
    return {options, result, position, levels};
}

// Damage every file can suffer alike: cut short, overlong, foreign, or a stray header value.
std::vector<Damage> CommonDamage(const Bytes& valid) {
    std::vector<Damage> damage;
    // Cuts at every length from 0 to one byte short of the whole. An empty file is thus damage
    // too, and not the same as a missing one.
    for (size_t n = 0; n < valid.size(); ++n)
        damage.push_back(
            {"cut to " + std::to_string(n) + " bytes", Bytes(valid.begin(), valid.begin() + n)});
    damage.push_back({"a trailing byte", Cat(valid, {0x00})});
    damage.push_back({"a second message end", Cat(valid, {0x0B})});
    damage.push_back({"two streams", Cat(valid, valid)});
    // The length stays right and just the closing 0B is replaced, so a reader that counts bytes
    // without looking at the last one would miss it.
    damage.push_back({"no message end", With(valid, valid.size() - 1, {0x00})});
    damage.push_back(
        {"a PNG", Hex("89 50 4E 47 0D 0A 1A 0A 00 00 00 0D 49 48 44 52 00 00 00 01 00 "
                      "00 00 01 08 06 00 00 00 1F 15 C4 89 00 00 00 0A 49 44 41 54 78 "
                      "9C 63 00 01 00 00 05 00 01 0D 0A 2D B4 00 00 00 00 49 45 4E 44")});
    damage.push_back({"text", Bytes{'t', 'r', 'u', 'e', ' ', 't', 'r', 'u', 'e', '\n'}});
    // These seven change one field at a time, at the offsets common to both layouts: the header
    // numbers up to 13, the array record at 17 and its object id at 18.
    damage.push_back({"another first record", With(valid, 0, {0x01})});
    damage.push_back({"root id 2", WithInt32(valid, 1, 2)});
    damage.push_back({"header id 0", WithInt32(valid, 5, 0)});
    damage.push_back({"major version 2", WithInt32(valid, 9, 2)});
    damage.push_back({"minor version 1", WithInt32(valid, 13, 1)});
    damage.push_back({"object id 2", WithInt32(valid, 18, 2)});
    damage.push_back({"record type 0xFF", With(valid, 17, {0xFF})});
    return damage;
}

TEST_F(SaveFiles, DamagedFilesReadAsMissingAndAreSetAsideWithOneLogLine) {
    for (const SaveFileKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const std::string path = Path(kind.name);
        Put(kind.name, kind.valid);
        ASSERT_TRUE(kind.reads()) << "the undamaged file must read";

        std::vector<Damage> damage = CommonDamage(kind.valid);
        damage.insert(damage.end(), kind.own.begin(), kind.own.end());
        // Starts again for each kind because copies are numbered per file. The options go through
        // 43 common and 13 own cases, so their last copy is number 56.
        long copies = 0;
        for (const Damage& d : damage) {
            SCOPED_TRACE(d.what);
            Put(kind.name, d.bytes);
            testing::internal::CaptureStderr();
            bool read = kind.reads();
            std::string log = testing::internal::GetCapturedStderr();
            EXPECT_FALSE(read);
            EXPECT_EQ(LinesNaming(log, path), 1u) << log;
            EXPECT_FALSE(Files::Exists(path));
            // The copy is checked at once, since older copies are deleted as later damage arrives.
            // It must hold the damaged bytes unchanged.
            EXPECT_EQ(Files::ReadAll(DamagedCopyName(path, ++copies)), d.bytes);

            // Now it is simply missing: no second line.
            testing::internal::CaptureStderr();
            EXPECT_FALSE(kind.reads());
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        }
    }
}

TEST_F(SaveFiles, ASetAsideFileSurvivesTheFreshOne) {
    // Claims 1000 rows, which is 3000 cells, while six are present.
    Bytes damaged = WithInt32(kTwoLevels, 27, 1000);
    Put("/level.data", damaged);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ReadLevelData(2));
    testing::internal::GetCapturedStderr();

    // The damaged file has been moved away by the read, so this save starts from nothing and must
    // give exactly the bytes of a new file.
    ASSERT_TRUE(WriteLevelData(kTwoLevelStars));
    EXPECT_EQ(Get("/level.data"), kTwoLevels);
    EXPECT_EQ(Get("/level.data.damaged-1"), damaged);
}

TEST_F(SaveFiles, SetAsideCopiesAreNumberedAndTheLastFiveKept) {
    testing::internal::CaptureStderr();
    for (std::int32_t n = 1; n <= 7; ++n) {
        // A different row count each time, 1001 to 1007, makes the copies distinguishable, so the
        // check below can tell which ones survived.
        Put("/level.data", WithInt32(kTwoLevels, 27, 1000 + n));
        EXPECT_FALSE(ReadLevelData(2));
    }
    testing::internal::GetCapturedStderr();
    for (std::int32_t n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        std::string copy = DamagedCopyName(Path("/level.data"), n);
        // Copies 1 and 2 are gone, and 3 to 7 keep their numbers. Removing old copies does not
        // renumber the rest.
        if (n <= 2)
            EXPECT_FALSE(Files::Exists(copy));
        else
            EXPECT_EQ(Files::ReadAll(copy), WithInt32(kTwoLevels, 27, 1000 + n));
    }
}

TEST_F(SaveFiles, SomethingOtherThanAFileIsSetAside) {
    // A folder standing where the file belongs would block later saves, so it has to be moved
    // aside whole and not just reported.
    std::filesystem::create_directory(Path("/level.data"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ReadLevelData(2));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LinesNaming(log, Path("/level.data")), 1u) << log;
    EXPECT_TRUE(std::filesystem::is_directory(Path("/level.data.damaged-1")));

    ASSERT_TRUE(WriteLevelData(kTwoLevelStars));
    EXPECT_TRUE(ReadLevelData(2));
}

// Progress that is only out of reach for now (permissions, a failing disk) must survive.
TEST_F(SaveFiles, AFileThatCannotBeReadIsKeptAndNeverWrittenOver) {
    struct Case {
        const char* what;
        // The first makes an existing file unreadable; the second lifts that again, by removing
        // the link in one case and restoring permissions in the other.
        std::function<void()> makeUnreadable, undo;
    } cases[] = {
        {"a link to itself",
         [&] {
             // The name must be free before the link can be made. The link then points to its own
             // name, so opening it fails however it is followed.
             std::filesystem::remove(Path("/level.data"));
             std::filesystem::create_symlink("level.data", Path("/level.data"));
         },
         [&] { std::filesystem::remove(Path("/level.data")); }},
        {"no read permission",
         [&] { std::filesystem::permissions(Path("/level.data"), std::filesystem::perms::none); },
         [&] {
             std::filesystem::permissions(Path("/level.data"), std::filesystem::perms::owner_all);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put("/level.data", kTwoLevels);
        c.makeUnreadable();
        if (std::string(c.what) == "no read permission" && geteuid() == 0) {
            c.undo();
            continue;  // permissions do not stop root
        }
        testing::internal::CaptureStderr();
        EXPECT_FALSE(ReadLevelData(2));
        // The repeated read, the save and the delete all meet the same obstacle, yet the log check
        // below allows one line for the four calls together.
        EXPECT_FALSE(ReadLevelData(2));
        // The save has to refuse by itself. Replacing a file by renaming needs rights on the
        // folder and not on the file, so the system would not stop it.
        EXPECT_FALSE(WriteLevelData(kTwoLevelStars));
        EXPECT_FALSE(DeleteLevelData());
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(LinesNaming(log, Path("/level.data")), 1u) << log;
        EXPECT_NE(log.find("without saving over it"), std::string::npos) << log;
        // The file must still be under its own name: setting it aside is for contents known to be
        // bad, and these could not be looked at.
        EXPECT_EQ(Folder(), std::vector<std::string>{"level.data"});
        // Readable again, or gone: saving goes on.
        c.undo();
        // The result is ignored because the cases differ: after the link there is no file, while
        // restored permissions bring the stars back. Saving must work after either.
        ReadLevelData(2);
        EXPECT_TRUE(WriteLevelData(kTwoLevelStars));
        std::filesystem::remove(Path("/level.data"));
    }
}

TEST_F(SaveFiles, RewrittenFilesKeepTheirModeAndNewOnesAre0644) {
    ASSERT_TRUE(WriteLevelData(kTwoLevelStars));
    auto mode = [&] {
        return std::filesystem::status(Path("/level.data")).permissions() &
               std::filesystem::perms::mask;
    };
    using std::filesystem::perms;
    EXPECT_EQ(mode(),
              perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
    std::filesystem::permissions(Path("/level.data"), perms::owner_read | perms::owner_write);
    ASSERT_TRUE(WriteLevelData(kTwoLevelStars));
    EXPECT_EQ(mode(), perms::owner_read | perms::owner_write);
}

TEST_F(SaveFiles, TemporariesLeftByAKillGoAtTheNextStart) {
    Put("/level.data", kTwoLevels);
    Put("/level.data.tmp-a1B2c3", {1, 2});
    Put("/options.data.tmp-XyZ789", {3});
    Put("/notes.tmp-kept", {4});  // not a name a save makes
    // Setting the path is what clears leftovers. SetUp did so before these files existed, so it is
    // called again to stand for a new start.
    Files::SetPersistentDataPath(dir_);
    EXPECT_EQ(Folder(), (std::vector<std::string>{"level.data", "notes.tmp-kept"}));
}

// --- Interrupted writes ----------------------------------------------------------------------

TEST_F(SaveFiles, AWriteStoppedPartWayKeepsTheOldFile) {
    struct Case {
        const char* name;
        Bytes old;
        std::function<bool()> write;
    } cases[] = {
        {"/options.data", kOptionsMusicOnly,
         [] {
             return WriteOptions({false, true});
         }},
        {"/tempLevel.data", kResult1013,
         [] {
             return WriteTempLevelData({false, true, true, 9});
         }},
        {"/worldMapPosition.data", kPosition,
         [] {
             return WriteWorldMapPosition({4, 5, 6});
         }},
        // Other stars than the file holds: a save of what it holds already writes nothing.
        {"/level.data", kTwoLevels,
         [] {
             // One level against a file of two, with stars that differ from its first row 1 0 1,
             // so there is something to write.
             const LevelStars changed[] = {{false, true, false}};
             return WriteLevelData(changed);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(c.name, c.old);
        // Both start at the value that fails the checks below, so they pass only if the block
        // really ran.
        bool capped = false, written = true;
        testing::internal::CaptureStderr();  // the cap cuts this short too; only quiets it
        {
            // Twenty bytes let the 17-byte header and a little more through, so the write breaks
            // off inside the data. The block ends the cap's lifetime before the output is
            // collected and the results are checked.
            FileSizeCap cap(20);  // below the smallest file, 30 bytes
            capped = cap.ok();
            written = c.write();
        }
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(capped);
        EXPECT_FALSE(written);
        // The old bytes must be intact, so new data may not go straight into the existing file.
        EXPECT_EQ(Get(c.name), c.old);
        // Adding 1 to the name skips its leading slash. A half-written temporary would show up
        // here as a second entry.
        EXPECT_EQ(Folder(), std::vector<std::string>{std::string(c.name + 1)});
        std::filesystem::remove(Path(c.name));
    }
}

TEST_F(SaveFiles, ADataFolderThatIsAFileReadsAsMissingAndWritesNothing) {
    Put("/plain", {1, 2, 3});
    testing::internal::CaptureStderr();
    // Paths such as "/plain/options.data" now lead through an ordinary file, so the system can
    // neither open nor create them.
    Files::SetPersistentDataPath(Path("/plain"));
    EXPECT_FALSE(WriteOptions({}));
    EXPECT_FALSE(WriteLevelData(kTwoLevelStars));
    EXPECT_FALSE(WriteTempLevelData({}));
    EXPECT_FALSE(WriteWorldMapPosition({}));
    EXPECT_FALSE(ReadOptions());
    EXPECT_FALSE(ReadLevelData(2));
    EXPECT_FALSE(ReadTempLevelData());
    EXPECT_FALSE(ReadWorldMapPosition());
    testing::internal::GetCapturedStderr();
    // Get builds its path from the test's own folder and not from the data path set above, so it
    // still finds the file.
    EXPECT_EQ(Get("/plain"), (Bytes{1, 2, 3}));
}

}  // namespace
}  // namespace nb
