#include "worldmap/WorldMapAvatarAnimator.h"

#include "platform/Animator.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "worldmap/WorldMapNodeVisitor.h"

namespace nb {

NB_REGISTER(WorldMapAvatarAnimator, Component) {
    t.Field("visitor", &WorldMapAvatarAnimator::visitor);
    t.Field("animator", &WorldMapAvatarAnimator::animator);
    t.Field("sprite", &WorldMapAvatarAnimator::sprite);
}

void WorldMapAvatarAnimator::LateUpdate() {
    if (!visitor) return;
    // Stopped by GO! or the back button halfway, it stands still through the wipe.
    bool walking = visitor->enabled() && visitor->IsWalking();
    if (animator) animator->SetBool("Walking", walking);
    float dx = visitor->nextNodePosition.x - transform().position().x;
    // Up and down keep the way it faced.
    if (sprite && walking && dx != 0) sprite->flipX = dx < 0;
}

}  // namespace nb
