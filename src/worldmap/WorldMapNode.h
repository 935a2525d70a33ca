#pragma once
// A stop on the world map graph: a level (with its icon, stop sign and stars) or a path node
// at a bend. The avatar may not step onto a locked node.
#include "common/Vec.h"
#include "platform/Reflect.h"

namespace nb {

class Animator;

enum class WorldMapDirection : int { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };

class WorldMapNode : public Component {
    NB_COMPONENT(WorldMapNode)
public:
    // Tuning (set in prefabs)
    bool isLocked = false;
    /// A bend or crossing of a path: no icon, stop sign or stars.
    bool isPathNode = false;

    // Parts (set in prefabs)
    Ref<WorldMapNode> Up;
    Ref<WorldMapNode> Down;
    Ref<WorldMapNode> Left;
    Ref<WorldMapNode> Right;
    /// Shown on a locked level node.
    Ref<GameObject> StopSign;
    /// The level's icon; still while the node is locked.
    Ref<Animator> MapNodeIconAnimator;
    /// Six children: 0-2 filled stars, 3-5 empty ones, left to right.
    Ref<GameObject> starIcons;

    /// A level node starts with its stars hidden and its icon and stop sign as its lock says.
    void Start() override;
    void Unlock();
    void Lock();
    /// `numberStars` filled stars from the left, the rest empty.
    void ShowStars(int numberStars);
    void HideStars();
    /// The neighbour in `direction`, locked or not; null where there is none.
    WorldMapNode* Neighbour(WorldMapDirection direction) const;
    /// Where a move in `direction` leads: the open neighbour's position, else this node's.
    Vec3 NextNodePosition(WorldMapDirection direction) const;

private:
    void ShowLocked(bool locked);
};

}  // namespace nb
