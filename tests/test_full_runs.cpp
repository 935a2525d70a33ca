// Every level played from its start to its exit by a replay: every baby tooth, every enemy,
// three stars on the results screen and the result saved for the world map.
#include <gtest/gtest.h>

#include "FullRun.h"

namespace nb {
namespace {

class FullRun : public ::testing::TestWithParam<FullRunLevel> {};

TEST_P(FullRun, EveryToothAndEnemyThenThreeStarsAndTheSavedResult) {
    ExpectCompleteRun(GetParam(), PlayFullRun(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Levels, FullRun, ::testing::ValuesIn(kFullRunLevels),
                         [](const ::testing::TestParamInfo<FullRunLevel>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace nb
