#pragma once
// Where the results screen goes after a level: to the ending once the last level is done,
// otherwise back to the world map. Every level start rewrites these (GameInfo).
#include "common/SceneIndex.h"

namespace nb {

struct EndGame {
    /// The level being played is the game's last one.
    static inline bool ENDGAME = false;
    /// Build index of the ending scene, loaded after the last level's results.
    static inline int ENDSCENELEVELINDEX = SceneIndex::kEnding;
};

}  // namespace nb
