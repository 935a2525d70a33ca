// Cola Caverns from start to exit: every baby tooth, every enemy, three stars, the saved result.
#include <gtest/gtest.h>

#include "FullRun.h"

namespace nb {
namespace {

TEST(FullRun, ColaCaverns) {
    const FullRunLevel level{.scene = 8, .replay = "cola_caverns_full.txt", .levelIndex = 4};
    ExpectCompleteRun(level, PlayFullRun(level));
}

}  // namespace
}  // namespace nb
