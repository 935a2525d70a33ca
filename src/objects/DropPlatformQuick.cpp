/*
 * Registers the variant with DropPlatform as its base, adding no fields.
 */
#include "objects/DropPlatformQuick.h"

#include "platform/Register.h"

namespace nb {

NB_REGISTER(DropPlatformQuick, DropPlatform) {}

}  // namespace nb
