// Gumball Gulch from start to exit: every baby tooth, every enemy, three stars, the saved result.
#include <gtest/gtest.h>

#include "FullRun.h"

namespace nb {
namespace {

TEST(FullRun, GumballGulch) {
    const FullRunLevel level{.scene = 6, .replay = "gumball_gulch_full.txt", .levelIndex = 2};
    ExpectCompleteRun(level, PlayFullRun(level));
}

}  // namespace
}  // namespace nb
