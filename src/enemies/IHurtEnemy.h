#pragma once
// What the hero's dive attack reaches: a component implementing this marks its object (and
// every collider below it) as something the attack can hit.

namespace nb {

class IHurtEnemy {
public:
    virtual ~IHurtEnemy() = default;
    virtual void HurtEnemy() = 0;
};

}  // namespace nb
