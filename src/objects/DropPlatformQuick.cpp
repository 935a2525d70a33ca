#include "objects/DropPlatformQuick.h"

namespace nb {

NB_REGISTER(DropPlatformQuick, DropPlatform) {}

}  // namespace nb
