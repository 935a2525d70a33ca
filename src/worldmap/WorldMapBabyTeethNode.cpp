/*
 * Entering a stop's trigger either deactivates the figure or gives its visitor the following stop,
 * toward which the visitor's FixedUpdate then walks.
 */
#include "worldmap/WorldMapBabyTeethNode.h"

#include "platform/Physics.h"
#include "platform/Register.h"
#include "worldmap/WorldMapBabyTeethNodeVisitor.h"

namespace nb {

NB_REGISTER(WorldMapBabyTeethNode, Component) {
    t.Field("nextNode", &WorldMapBabyTeethNode::nextNode);
    t.Field("end", &WorldMapBabyTeethNode::end);
}

void WorldMapBabyTeethNode::OnTriggerEnter2D(Collider2D* other) {
    // The collider may sit on a child of the figure, so the rigidbody's object is preferred.
    GameObject* figure =
        other->attachedRigidbody() ? other->attachedRigidbody()->gameObject() : other->gameObject();
    auto* visitor = figure->GetComponent<WorldMapBabyTeethNodeVisitor>();
    if (!visitor) return;
    if (end)
        figure->SetActive(false);
    else
        visitor->SetNextNode(nextNode);
}

}  // namespace nb
