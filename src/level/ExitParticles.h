#pragma once
// The portal's sparkles: they play while something is in this area.
#include "platform/Reflect.h"

namespace nb {

class ParticleSystem;

class ExitParticles : public Component {
    NB_COMPONENT(ExitParticles)
public:
    Ref<ParticleSystem> exitParticles;

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
};

}  // namespace nb
