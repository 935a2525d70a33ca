#include "objects/camera/CameraStealY.h"

namespace nb {

NB_REGISTER(CameraStealY, CameraSteal) {}

}  // namespace nb
