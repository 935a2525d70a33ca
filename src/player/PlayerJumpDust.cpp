/*
 * Places, shows and hides one reusable puff of dust. PlayJumpDust moves it and starts its
 * animation; Stop hides it but leaves it parented where it is until the next jump moves it.
 */
#include "player/PlayerJumpDust.h"

#include "platform/Animator.h"
#include "platform/Register.h"
#include "platform/Render.h"
#include "player/GroundParent.h"

namespace nb {

NB_REGISTER(PlayerJumpDust, Component) {
    t.Field("animator", &PlayerJumpDust::animator);
    t.Field("spriteRender", &PlayerJumpDust::spriteRender);
    t.Field("offset", &PlayerJumpDust::offset);
    t.Field("layer", &PlayerJumpDust::layer);
    t.Field("playingDust", &PlayerJumpDust::playingDust);
    t.Op("Stop", &PlayerJumpDust::Stop);
}

void PlayerJumpDust::PlayJumpDust(Vec3 position, Vec2 up) {
    spriteRender->flipX = !spriteRender->flipX;
    playingDust = true;
    // The offset is added in world axes and does not turn with up.
    const Vec3 at = position + offset;
    transform().SetUp(up);
    transform().SetPosition(at);
    spriteRender->SetEnabled(true);
    ParentToGroundBelow(transform(), at.xy(), up, layer);
    animator->SetBool("JumpDust", true);
}

void PlayerJumpDust::Stop() {
    playingDust = false;
    spriteRender->SetEnabled(false);
    animator->SetBool("JumpDust", false);
}

}  // namespace nb
