/*
 * Each node keeps its own lock and its links to four neighbours. WorldMapLevel opens nodes and
 * shows or hides their stars, while the avatar's visitor asks Neighbour and NextNodePosition where
 * it may go. Changes to the lock pass through Unlock and Lock, so that icon and stop sign follow
 * the flag.
 */
#include "worldmap/WorldMapNode.h"

#include "platform/Animator.h"
#include "platform/LogOnce.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(WorldMapNode, Component) {
    t.Field("isLocked", &WorldMapNode::isLocked);
    t.Field("isPathNode", &WorldMapNode::isPathNode);
    t.Field("Up", &WorldMapNode::Up);
    t.Field("Down", &WorldMapNode::Down);
    t.Field("Left", &WorldMapNode::Left);
    t.Field("Right", &WorldMapNode::Right);
    t.Field("StopSign", &WorldMapNode::StopSign);
    t.Field("MapNodeIconAnimator", &WorldMapNode::MapNodeIconAnimator);
    t.Field("starIcons", &WorldMapNode::starIcons);
    t.Op("Unlock", &WorldMapNode::Unlock);
    t.Op("Lock", &WorldMapNode::Lock);
    t.Op("HideStars", &WorldMapNode::HideStars);
}

void WorldMapNode::Start() {
    if (isPathNode) return;
    HideStars();
    // Uses the current flag, so the look is right whether a level called Unlock before or after
    // this Start.
    ShowLocked(isLocked);
}

void WorldMapNode::Unlock() {
    // The old flag is tested before it is cleared, so an already open node leaves its icon and
    // sign untouched.
    if (isLocked && !isPathNode) ShowLocked(false);
    isLocked = false;
}

void WorldMapNode::Lock() {
    isLocked = true;
    if (!isPathNode) ShowLocked(true);
}

void WorldMapNode::ShowLocked(bool locked) {
    if (MapNodeIconAnimator) MapNodeIconAnimator->SetEnabled(!locked);
    if (StopSign) StopSign->SetActive(locked);
}

void WorldMapNode::ShowStars(int numberStars) {
    if (!starIcons) return;
    starIcons->SetActive(true);
    Transform& stars = starIcons->transform();
    if (stars.childCount() < 6) {
        LogOnce({"World map node ", gameObject()->name, ": its stars need six children"});
        return;
    }
    // Slot i shows either child i or child i + 3. For 2 stars, children 0, 1 and 5 are shown and
    // 2, 3 and 4 hidden. Counts below 0 or above 3 need no clamping: they give all empty or all
    // filled.
    for (int i = 0; i < 3; ++i) {
        bool filled = i < numberStars;
        stars.GetChild(i)->gameObject()->SetActive(filled);
        stars.GetChild(i + 3)->gameObject()->SetActive(!filled);
    }
}

void WorldMapNode::HideStars() {
    if (starIcons) starIcons->SetActive(false);
}

WorldMapNode* WorldMapNode::Neighbour(WorldMapDirection direction) const {
    switch (direction) {
        case WorldMapDirection::UP:
            return Up;
        case WorldMapDirection::DOWN:
            return Down;
        case WorldMapDirection::LEFT:
            return Left;
        case WorldMapDirection::RIGHT:
            return Right;
    }
    // Reached only by a value outside the four enumerators, such as one cast from an int.
    return nullptr;
}

Vec3 WorldMapNode::NextNodePosition(WorldMapDirection direction) const {
    const WorldMapNode* next = Neighbour(direction);
    if (next && !next->isLocked) return next->transform().position();
    // Returning its own position means no move; the visitor compares the result with this node's
    // position to tell whether a walk began.
    return transform().position();
}

}  // namespace nb
