/*
 * Late in each frame the background's root jumps to the target, and then the four layers are
 * placed in world space one by one. Their resting heights are captured once, before the root first
 * moves, and hasSetY guards them from then on. Heights and texture offsets are computed from the
 * target's current position, not added up, so no error builds up over time.
 */
#include "objects/camera/BackgroundParalax.h"

#include <array>

#include "platform/Register.h"
#include "platform/Render.h"

namespace nb {

NB_REGISTER(BackgroundParalax, Component) {
    using B = BackgroundParalax;
    t.Field("target", &B::target);
    t.Field("bushesFar", &B::bushesFar);
    t.Field("bushesBack", &B::bushesBack);
    t.Field("skyLight", &B::skyLight);
    t.Field("skyDark", &B::skyDark);
    t.Field("bushesFarRenderer", &B::bushesFarRenderer);
    t.Field("bushesBackRenderer", &B::bushesBackRenderer);
    t.Field("skyLightRenderer", &B::skyLightRenderer);
    t.Field("skyDarkRenderer", &B::skyDarkRenderer);
    t.Field("bushesFarSpeedY", &B::bushesFarSpeedY);
    t.Field("bushesFarSpeedX", &B::bushesFarSpeedX);
    t.Field("bushesBackSpeedY", &B::bushesBackSpeedY);
    t.Field("bushesBackSpeedX", &B::bushesBackSpeedX);
    t.Field("skyLightSpeedY", &B::skyLightSpeedY);
    t.Field("skyLightSpeedX", &B::skyLightSpeedX);
    t.Field("skyDarkSpeedY", &B::skyDarkSpeedY);
    t.Field("skyDarkSpeedX", &B::skyDarkSpeedX);
    t.Field("bushesFarStartingY", &B::bushesFarStartingY);
    t.Field("bushesBackStartingY", &B::bushesBackStartingY);
    t.Field("skyLightStartingY", &B::skyLightStartingY);
    t.Field("skyDarkStartingY", &B::skyDarkStartingY);
    t.Field("bushesFarSpriteOffsetY", &B::bushesFarSpriteOffsetY);
    t.Field("bushesBackSpriteOffsetY", &B::bushesBackSpriteOffsetY);
    t.Field("skyLightSpriteOffsetY", &B::skyLightSpriteOffsetY);
    t.Field("skyDarkSpriteOffsetY", &B::skyDarkSpriteOffsetY);
    t.Field("hasSetY", &B::hasSetY);
}

void BackgroundParalax::LateUpdate() {
    // Gathers one layer's settings so that a single loop serves all four. startingY and
    // spriteOffsetY are references because the capture below has to write through to the
    // component's own fields.
    struct Layer {
        GameObject* object;
        SpriteRenderer* renderer;
        float speedY, speedX;
        float& startingY;
        float& spriteOffsetY;
        float direction;  // bushes move against the camera, skies with it
    };
    const std::array<Layer, 4> layers{{
        {bushesFar, bushesFarRenderer, bushesFarSpeedY, bushesFarSpeedX, bushesFarStartingY,
         bushesFarSpriteOffsetY, -1},
        {bushesBack, bushesBackRenderer, bushesBackSpeedY, bushesBackSpeedX, bushesBackStartingY,
         bushesBackSpriteOffsetY, -1},
        {skyLight, skyLightRenderer, skyLightSpeedY, skyLightSpeedX, skyLightStartingY,
         skyLightSpriteOffsetY, 1},
        {skyDark, skyDarkRenderer, skyDarkSpeedY, skyDarkSpeedX, skyDarkStartingY,
         skyDarkSpriteOffsetY, 1},
    }};

    if (!hasSetY) {
        // Must be read before the root is moved further down. A root at height 2 and a layer at
        // local height 3 give a resting height of 5.
        const float restY = transform().position().y;
        for (const Layer& l : layers) {
            l.spriteOffsetY = l.object->transform().localPosition().y;
            l.startingY = restY + l.spriteOffsetY;
        }
        hasSetY = true;
    }

    const Vec3 t = target->transform().position();
    // The root moves before the layers: a layer parented under it would otherwise be carried away
    // from the height just computed for it.
    transform().SetPosition(t);
    for (const Layer& l : layers) {
        // With startingY 5, speedY 0.25 and the target at 9, a layer with direction -1 lands at 4
        // and one with direction 1 at 6.
        const float y = l.startingY + l.direction * (t.y - l.startingY) * l.speedY;
        l.object->transform().SetPosition({t.x, y, t.z});
        l.renderer->textureOffset = {t.x * l.speedX, 0};
    }
}

}  // namespace nb
