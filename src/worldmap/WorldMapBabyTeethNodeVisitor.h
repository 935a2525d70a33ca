#pragma once
// A figure of the baby-teeth parade: walks straight toward its next stop.
#include "platform/Reflect.h"

namespace nb {

class Rigidbody2D;
class WorldMapBabyTeethNode;

class WorldMapBabyTeethNodeVisitor : public Component {
    NB_COMPONENT(WorldMapBabyTeethNodeVisitor)
public:
    // Tuning (set in prefabs)
    /// Units per second.
    float speed = 1;  ///< units/s

    // Parts (set in prefabs)
    /// The stop it walks to; in the scene the first stop of the path.
    Ref<WorldMapBabyTeethNode> nextNode;

    // Run time
    Ref<Rigidbody2D> rb2d;

    void Start() override;
    void FixedUpdate() override;
    /// Arrived: stands exactly on the stop reached, then heads for `node`.
    void SetNextNode(WorldMapBabyTeethNode* node);
};

}  // namespace nb
