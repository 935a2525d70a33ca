// The command line and replay files are contracts: bad input gives one clear line.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "platform/DataJson.h"
#include "platform/Replay.h"

namespace nb {
namespace {

// Checks the two text inputs of the program, the command line and replay files, for the values
// they accept and for the wording of their errors. Split turns a readable string into the argument
// list that ParseCommandLine takes, without a program name in front. The parsers fail differently:
// ParseCommandLine gives an empty result and fills the error string, while Replay::Parse throws a
// DataError. The tables of bad input search for a fragment of the message, so its other wording
// can change freely.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == ' ') {
            // Runs of spaces add no empty arguments. There is no quoting, so an argument in these
            // tests cannot contain a space.
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last word has no space behind it to push it; without this, "--headless" alone would give
    // an empty list.
    if (!cur.empty()) out.push_back(cur);
    return out;
}

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto cl = ParseCommandLine(Split("--scene 5 --headless --frames 120 --dt 0.02 --seed 7 "
                                     "--data-dir /tmp/d --replay r.txt --record o.txt "
                                     "--screenshot 10:a.png --screenshot 20:b.png "
                                     "--dump-state s.json --window-size 2340x1080 --dev"),
                               error);
    // A hard stop, because the lines below dereference the result.
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->scene, 5);
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 120);
    EXPECT_FLOAT_EQ(cl->dt, 0.02f);
    EXPECT_EQ(cl->seed, 7u);
    EXPECT_EQ(cl->dataDir, "/tmp/d");
    EXPECT_EQ(cl->replay, "r.txt");
    EXPECT_EQ(cl->record, "o.txt");
    ASSERT_EQ(cl->screenshots.size(), 2u);
    // A repeated option appends in order, and its value splits at the colon: "20:b.png" becomes
    // frame 20 and file "b.png".
    EXPECT_EQ(cl->screenshots[1].frame, 20);
    EXPECT_EQ(cl->screenshots[1].file, "b.png");
    EXPECT_EQ(cl->dumpState, "s.json");
    EXPECT_EQ(cl->windowWidth, 2340);
    EXPECT_EQ(cl->windowHeight, 1080);
    EXPECT_TRUE(cl->dev);
}

TEST(CommandLine, HeadlessRunsOneFrameUnlessTold) {
    std::string error;
    EXPECT_EQ(ParseCommandLine({"--headless"}, error)->frames, 1);
    EXPECT_EQ(ParseCommandLine({}, error)->frames, -1);
}

TEST(CommandLine, BadArgumentsGiveOneClearLine) {
    // Frames count from 0, which gives the limits in the last two rows: "--frames 10" ends at
    // frame 9, so 10 is already too late, and "--headless" alone means one frame, so the last is
    // 0.
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"--frobnicate", "unknown argument '--frobnicate'"},
        {"--frames", "--frames needs"},
        {"--frames -3", "not a number of frames"},
        {"--frames ten", "not a number of frames"},
        {"--dt 0", "not a frame duration"},
        {"--dt nan", "not a frame duration"},
        {"--scene x", "not a build index"},
        {"--seed 1.5", "not a whole number"},
        {"--screenshot 10", "not FRAME:FILE"},
        {"--screenshot x:a.png", "not FRAME:FILE"},
        {"--replay", "--replay needs a path"},
        {"--window-size 1280", "not WIDTHxHEIGHT"},
        {"--window-size 0x720", "not WIDTHxHEIGHT"},
        {"--window-size 1280x-1", "not WIDTHxHEIGHT"},
        {"--window-size 99999x720", "not WIDTHxHEIGHT"},
        {"--frames 10 --screenshot 10:a.png", "--screenshot: frame 10 is past the last frame (9)"},
        {"--headless --screenshot 5:a.png", "frame 5 is past the last frame (0)"},
    };
    for (const auto& c : cases) {
        // A new string for each row, so that a message left by an earlier row cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(ParseCommandLine(Split(c.args), error)) << c.args;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.args << " -> " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(ReplayFile, MalformedLinesNameFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"x down 0 0.5 0.5", "r.txt:1: a line must start with a frame number"},
        {"# c\n10 down 0 0.5", "r.txt:2: down takes FINGER X Y"},
        {"10 down 0 a b", "expected X Y"},
        {"10 down -1 0.5 0.5", "FINGER must be"},
        {"10 down 10000 0.5 0.5", "FINGER must be"},
        {"10 jump", "unknown event 'jump'"},
        {"10 key nosuchkey", "unknown key 'nosuchkey'"},
        {"20 key left\n10 key right", "r.txt:2: frames must not go backwards"},
        {"10 set /Hero PlayerState", "set takes PATH COMPONENT FIELD VALUE"},
        {"10 place /Hero 1", "place takes PATH X Y"},
        // Values no body or collider can take never reach the world.
        {"10 place /Hero nan 0", "r.txt:1: expected X Y"},
        {"10 place /Hero 0 inf", "r.txt:1: expected X Y"},
        {"10 place /Hero -infinity 0", "r.txt:1: expected X Y"},
        {"10 place /Hero 1e30 0", "r.txt:1: expected X Y"},
        {"10 down 0 nan 0.5", "r.txt:1: expected X Y"},
        {"1 key a\n10 set /Box BoxCollider2D size [1e30, 1]",
         "r.txt:2: the number 1e+30 is out of range"},
        {"10 set /Box BoxCollider2D size [-1e9, 1]", "out of range"},
        {"10 set /Hero PlayerController camera null", "r.txt:1: null cannot be set"},
        {"10 set /Box BoxCollider2D size [1, [null]]", "null cannot be set"},
        {"10 dt 0", "dt takes SECONDS"},
        {"10 dt nan", "dt takes SECONDS"},
        {"10 hold", "hold takes NAME"},
        {"10 release nosuchkey", "unknown key 'nosuchkey'"},
    };
    for (const auto& c : cases) {
        try {
            Replay::Parse(c.text, "r.txt");
            // Does not end the test, so the remaining rows still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(ReplayFile, CommentsAndPathIndicesParse) {
    // The '#' in "B#2" belongs to the path, while the one after blanks starts a comment. If the
    // path were cut there, "place" would lack its X and Y and Parse would throw.
    Replay r = Replay::Parse("# heading\n5 down 1 0.2 0.1  # run left\n9 place /A/B#2 3 4\n"
                             "12 set @Player#1 PlayerState playerAction 2\n",
                             "r.txt");
    // Parsing needs no world: the paths and tags named above refer to objects that do not exist
    // here.
    EXPECT_EQ(r.lastFrame(), 12);
}

}  // namespace
}  // namespace nb
