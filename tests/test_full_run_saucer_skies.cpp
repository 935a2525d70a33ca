// Saucer Skies from start to exit: every baby tooth, every enemy, three stars, the saved result.
#include <gtest/gtest.h>

#include "FullRun.h"

namespace nb {
namespace {

TEST(FullRun, SaucerSkies) {
    const FullRunLevel level{.scene = 7, .replay = "saucer_skies_full.txt", .levelIndex = 3};
    ExpectCompleteRun(level, PlayFullRun(level));
}

}  // namespace
}  // namespace nb
