#pragma once
// The map avatar: walks from node to node at 5 units a second on the four direction
// controls, turns through path nodes by itself, and remembers the last level node it stood on.
#include "common/Vec.h"
#include "platform/Reflect.h"
#include "worldmap/WorldMapNode.h"

namespace nb {

class Rigidbody2D;
class WorldMapLevelManager;
class WorldMapLockedNotice;

class WorldMapNodeVisitor : public Component {
    NB_COMPONENT(WorldMapNodeVisitor)
public:
    // Parts (set in prefabs)
    /// The map's levels, which say what is open; set in the scene.
    Ref<WorldMapLevelManager> levelManager;
    /// Says why a press toward a locked node does not move the avatar; optional.
    Ref<WorldMapLockedNotice> lockedNotice;

    // Run time
    /// The node last entered.
    Ref<WorldMapNode> currentNode;
    /// Where the avatar heads; its own position while it stands.
    Vec3 nextNodePosition;
    WorldMapDirection lastDirectionInput = WorldMapDirection::UP;
    /// A move started since the avatar last entered a node.
    bool updatedLastDirection = false;
    Ref<Rigidbody2D> rb2d;

    /// Stands on the saved node, or where the scene put it on a first visit. A saved place
    /// that is no open level node (its level locked again by damaged stars, a path node, a
    /// map that changed) gives way to the nearest open level node.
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
    void StandOnAnOpenLevelNode();

    bool checkStartPlace_ = false;
};

}  // namespace nb
