#include "worldmap/WorldMapNodeVisitor.h"

#include "common/Time.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "worldmap/WorldMapLevelManager.h"
#include "worldmap/WorldMapLockedNotice.h"

namespace nb {
namespace {

constexpr float kSpeed = 5;
// Closer than this counts as the same place.
constexpr float kSameSquared = 1e-10f;

bool Differ(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z >= kSameSquared;
}

}  // namespace

NB_REGISTER(WorldMapNodeVisitor, Component) {
    t.Requires<Rigidbody2D>();
    using C = WorldMapNodeVisitor;
    t.Field("currentNode", &C::currentNode);
    t.Field("nextNodePosition", &C::nextNodePosition);
    t.Field("lastDirectionInput", &C::lastDirectionInput);
    t.Field("updatedLastDirection", &C::updatedLastDirection);
    t.Field("levelManager", &C::levelManager);
    t.Field("lockedNotice", &C::lockedNotice);
    t.Op("DirectionInputUp", &C::DirectionInputUp);
    t.Op("DirectionInputDown", &C::DirectionInputDown);
    t.Op("DirectionInputLeft", &C::DirectionInputLeft);
    t.Op("DirectionInputRight", &C::DirectionInputRight);
}

void WorldMapNodeVisitor::Start() {
    rb2d = GetComponent<Rigidbody2D>();
    Vec3 saved = WorldMapLevelManager::LoadLastMapNode();
    if (Differ(saved, Vec3())) {
        PlaceAt(saved);
        nextNodePosition = saved;
    } else {
        nextNodePosition = transform().position();
    }
    // A saved place, or the scene's own, may be a level that is not open.
    checkStartPlace_ = true;
}

bool WorldMapNodeVisitor::IsWalking() const {
    return Differ(nextNodePosition, transform().position());
}

void WorldMapNodeVisitor::DirectionInput(WorldMapDirection direction) {
    if (IsWalking() || !currentNode) return;
    if (const WorldMapNode* next = currentNode->Neighbour(direction);
        next && next->isLocked && lockedNotice)
        lockedNotice->Show(next);
    nextNodePosition = currentNode->NextNodePosition(direction);
    if (Differ(nextNodePosition, currentNode->transform().position())) {
        updatedLastDirection = true;
        lastDirectionInput = direction;
    }
}

void WorldMapNodeVisitor::FixedUpdate() {
    // The map opens its levels when it starts, which may come after this one's start; the
    // first step, before any area is entered, is the first moment that is known.
    if (checkStartPlace_) {
        checkStartPlace_ = false;
        StandOnAnOpenLevelNode();
    }
    if (!rb2d) return;
    Vec2 here = rb2d->position();
    // Normalized gives (0, 0) closer than 0.00001: the avatar stands.
    Vec2 d = (nextNodePosition.xy() - here).Normalized();
    rb2d->MovePosition(here + d * (kSpeed * Time::fixedDeltaTime));
}

void WorldMapNodeVisitor::OnTriggerEnter2D(Collider2D* other) {
    auto* node = other->gameObject()->GetComponent<WorldMapNode>();
    if (!node) return;
    currentNode = node;
    // Standing when it snaps (placed inside the area): it stays on the node rather than
    // walking back to where it was put.
    if (!IsWalking()) nextNodePosition = node->transform().position();
    PlaceAt(node->transform().position());
    updatedLastDirection = false;
    if (node->isPathNode) {
        // Carry on around the bend.
        bool across = lastDirectionInput == WorldMapDirection::LEFT ||
                      lastDirectionInput == WorldMapDirection::RIGHT;
        DirectionInput(across ? WorldMapDirection::UP : WorldMapDirection::LEFT);
        if (!updatedLastDirection)
            DirectionInput(across ? WorldMapDirection::DOWN : WorldMapDirection::RIGHT);
        return;
    }
    WorldMapLevelManager::SaveCurrentMapNode(node->transform().position());
}

void WorldMapNodeVisitor::StandOnAnOpenLevelNode() {
    if (!levelManager) return;
    Vec3 here = transform().position();
    WorldMapNode* node = levelManager->NearestOpenLevelNode(here);
    if (!node) return;
    Vec3 at = node->transform().position();
    if (!Differ(at, here)) return;
    // Entering the node's area saves the new place.
    PlaceAt(at);
    nextNodePosition = at;
}

void WorldMapNodeVisitor::PlaceAt(Vec3 position) {
    transform().SetPosition(position);
    if (rb2d) rb2d->SetPosition({position.x, position.y});
}

}  // namespace nb
