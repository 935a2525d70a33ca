// Sugar Hills from start to exit: every baby tooth, every enemy, three stars, the saved result.
#include <gtest/gtest.h>

#include "FullRun.h"

namespace nb {
namespace {

TEST(FullRun, SugarHills) {
    const FullRunLevel level{.scene = 5, .replay = "sugar_hills_full.txt", .levelIndex = 1};
    ExpectCompleteRun(level, PlayFullRun(level));
}

}  // namespace
}  // namespace nb
