/*
 * Adds only a registration; the behaviour is CameraSteal's with holdsX_ off.
 */
#include "objects/camera/CameraStealY.h"

#include "platform/Register.h"

namespace nb {

NB_REGISTER(CameraStealY, CameraSteal) {}

}  // namespace nb
