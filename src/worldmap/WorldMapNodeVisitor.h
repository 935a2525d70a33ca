#pragma once
// The map avatar: walks from node to node at 5 units a second on the four direction
// controls, turns through path nodes by itself, and remembers the last level node it stood on.
#include "common/Vec.h"
#include "platform/Reflect.h"
#include "worldmap/WorldMapNode.h"

namespace nb {

class Rigidbody2D;

class WorldMapNodeVisitor : public Component {
    NB_COMPONENT(WorldMapNodeVisitor)
public:
    /// The node last entered.
    Ref<WorldMapNode> currentNode;
    /// Where the avatar heads; its own position while it stands.
    Vec3 nextNodePosition;
    WorldMapDirection lastDirectionInput = WorldMapDirection::UP;
    /// A move started since the avatar last entered a node.
    bool updatedLastDirection = false;
    Ref<Rigidbody2D> rb2d;

    /// Stands on the saved node, or where the scene put it on a first visit.
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    // The four direction controls; a press while walking is ignored.
    void DirectionInputUp() { DirectionInput(WorldMapDirection::UP); }
    void DirectionInputDown() { DirectionInput(WorldMapDirection::DOWN); }
    void DirectionInputLeft() { DirectionInput(WorldMapDirection::LEFT); }
    void DirectionInputRight() { DirectionInput(WorldMapDirection::RIGHT); }
    /// Walking toward a node.
    bool IsWalking() const;

private:
    void DirectionInput(WorldMapDirection direction);
    void PlaceAt(Vec3 position);
};

}  // namespace nb
