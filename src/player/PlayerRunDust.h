#pragma once
// One particle of dust per footstep, made on the ground under the foot.
#include "common/Vec.h"
#include "platform/Reflect.h"
#include "platform/Types.h"

namespace nb {

class ParticleSystem;

class PlayerRunDust : public Component {
    NB_COMPONENT(PlayerRunDust)
public:
    Ref<ParticleSystem> particles;
    /// Ground layers the dust sticks to.
    LayerMask layer;

    void MakeRunDust(Vec3 position, Vec3 up);

    void Start() override;
};

}  // namespace nb
