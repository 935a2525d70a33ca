/*
 * Fades each touch hint from its pictures' starting alphas. Start records those alphas, then
 * Update feeds the state of the three inputs to Fade, which keeps a separate progress for each
 * area. Once the HUD is hidden, the whole object is switched off.
 */
#include "level/TouchHints.h"

#include <algorithm>

#include "common/Time.h"
#include "platform/Register.h"
#include "platform/UI.h"
#include "player/PlayerMobileInput.h"

namespace nb {

NB_REGISTER(TouchHints, Component) {
    t.Field("playerInput", &TouchHints::playerInput);
    t.Field("hud", &TouchHints::hud);
    t.Field("leftHints", &TouchHints::leftHints);
    t.Field("rightHints", &TouchHints::rightHints);
    t.Field("jumpHints", &TouchHints::jumpHints);
    t.Field("fadeTime", &TouchHints::fadeTime);
}

void TouchHints::Start() {
    auto remember = [](Area& area, const std::vector<Ref<Image>>& images) {
        // An empty slot still gets an entry, so alphas and images stay matched by index.
        for (const Image* i : images) area.alphas.push_back(i ? i->color.a : 0);
    };
    remember(left_, leftHints);
    remember(right_, rightHints);
    remember(jump_, jumpHints);
}

void TouchHints::Update() {
    if (hud && !hud->activeSelf()) {
        gameObject()->SetActive(false);
        return;
    }
    const PlayerMobileInput* in = playerInput;
    Fade(left_, leftHints, in && in->isLeftDown);
    Fade(right_, rightHints, in && in->isRightDown);
    Fade(jump_, jumpHints, in && in->isJumpDown);
}

// Frame time, not frames: the fade lasts as long at any display rate, and stops while paused.
void TouchHints::Fade(Area& area, std::vector<Ref<Image>>& images, bool usedNow) {
    // Stays set after the first press, so a short tap is enough to finish the fade.
    area.used = area.used || usedNow;
    if (!area.used || area.left <= 0) return;
    // With a fadeTime of 0.6, a frame of 0.03 s takes off 0.05, so 20 such frames clear the hint;
    // a fadeTime of 0 clears it in one step and avoids the division.
    area.left = fadeTime > 0 ? std::max(0.0f, area.left - Time::deltaTime / fadeTime) : 0;
    for (size_t i = 0; i < images.size() && i < area.alphas.size(); ++i)
        if (Image* image = images[i]) image->color.a = area.alphas[i] * area.left;
}

}  // namespace nb
