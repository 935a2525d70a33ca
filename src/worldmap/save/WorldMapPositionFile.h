#pragma once
// "/worldMapPosition.data": the last level node the map avatar stood on.
#include <optional>

#include "common/Vec.h"

namespace nb {

/// Reads "/worldMapPosition.data" (x, y, z). Empty when there is none or it is damaged (then
/// it is set aside); a position that is not finite counts as damaged, since the avatar
/// placed there could never reach a node again.
std::optional<Vec3> ReadWorldMapPosition();

/// Replaces "/worldMapPosition.data" with `position`; false (old file kept) when it cannot be
/// written.
bool WriteWorldMapPosition(Vec3 position);

}  // namespace nb
