#pragma once
// The boss's ground sensor at its feet: tells the bear when it touches the ground.
#include "platform/Reflect.h"

namespace nb {

class GummyBearBoss;

class GummyBearGroundCollider : public Component {
    NB_COMPONENT(GummyBearGroundCollider)
public:
    Ref<GummyBearBoss> gummyBearBoss;

    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;
};

}  // namespace nb
