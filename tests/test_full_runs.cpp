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

INSTANTIATE_TEST_SUITE_P(
    Levels, FullRun,
    ::testing::Values(FullRunLevel{"MolarMeadow", 4, "molar_meadow_full.txt", 0},
                      FullRunLevel{"SugarHills", 5, "sugar_hills_full.txt", 1},
                      FullRunLevel{"GumballGulch", 6, "gumball_gulch_full.txt", 2},
                      FullRunLevel{"SaucerSkies", 7, "saucer_skies_full.txt", 3, true},
                      FullRunLevel{"ColaCaverns", 8, "cola_caverns_full.txt", 4},
                      FullRunLevel{"FizzyLake", 9, "fizzy_lake_full.txt", 5},
                      FullRunLevel{"CandyCastle", 10, "candy_castle_full.txt", 6},
                      FullRunLevel{"GummyArena", 11, "gummy_arena_full.txt", 7, false, true},
                      FullRunLevel{"LicoriceLedges", 12, "licorice_ledges_full.txt", 8},
                      FullRunLevel{"DirectorsTower", 13, "directors_tower_full.txt", 9, false,
                                   true}),
    [](const ::testing::TestParamInfo<FullRunLevel>& info) { return info.param.name; });

}  // namespace
}  // namespace nb
