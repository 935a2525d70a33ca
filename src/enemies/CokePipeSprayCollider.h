#pragma once
// Lets the spray clip switch the spray's hurting area on and off at the frames where the
// cola leaves and runs dry (clip events reach only components on the animator's object).
#include "platform/Reflect.h"

namespace nb {

class Collider2D;

class CokePipeSprayCollider : public Component {
    NB_COMPONENT(CokePipeSprayCollider)
public:
    Ref<Collider2D> sprayCollider;

    void SprayColliderOn();
    void SprayColliderOff();
};

}  // namespace nb
