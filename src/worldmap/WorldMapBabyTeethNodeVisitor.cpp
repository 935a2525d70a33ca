/*
 * FixedUpdate steps the body toward nextNode at constant speed until a stop's trigger calls
 * SetNextNode; with no target the figure stands still.
 */
#include "worldmap/WorldMapBabyTeethNodeVisitor.h"

#include "common/Time.h"
#include "platform/Physics.h"
#include "platform/Register.h"
#include "worldmap/WorldMapBabyTeethNode.h"

namespace nb {

NB_REGISTER(WorldMapBabyTeethNodeVisitor, Component) {
    t.Requires<Rigidbody2D>();
    t.Field("nextNode", &WorldMapBabyTeethNodeVisitor::nextNode);
    t.Field("speed", &WorldMapBabyTeethNodeVisitor::speed);
}

void WorldMapBabyTeethNodeVisitor::Start() { rb2d = GetComponent<Rigidbody2D>(); }

void WorldMapBabyTeethNodeVisitor::FixedUpdate() {
    if (!nextNode || !rb2d) return;
    Vec2 here = rb2d->position();
    Vec2 d = (nextNode->transform().position().xy() - here).Normalized();
    rb2d->SetPosition(here + d * (speed * Time::fixedDeltaTime));
}

void WorldMapBabyTeethNodeVisitor::SetNextNode(WorldMapBabyTeethNode* node) {
    // Must run before nextNode is replaced, as it still names the stop just reached. Without the
    // snap the next leg would start wherever the trigger was touched.
    if (nextNode && rb2d) rb2d->SetPosition(nextNode->transform().position().xy());
    nextNode = node;
}

}  // namespace nb
