#pragma once
// Glides the camera rig at a steady 8 units a second toward a point (or an object that may
// move), one step a frame, until it is within 0.1 units.
#include "common/Vec.h"
#include "platform/Routine.h"

namespace nb {

class Transform;

/// Toward `target`'s position when it is given, else toward `point`; the rig is not snapped.
Routine GlideRig(Transform& rig, const Transform* target, Vec3 point);

}  // namespace nb
