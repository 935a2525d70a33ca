#pragma once
// The layered background behind the level: it follows the camera, the bush layers move
// against the camera's vertical motion and the skies with it, and every layer's texture
// scrolls with the camera's horizontal position.
#include "platform/Reflect.h"

namespace nb {

class SpriteRenderer;

class BackgroundParalax : public Component {
    NB_COMPONENT(BackgroundParalax)
public:
    /// What the background follows (the camera).
    Ref<GameObject> target;
    Ref<GameObject> bushesFar;
    Ref<GameObject> bushesBack;
    Ref<GameObject> skyLight;
    Ref<GameObject> skyDark;
    Ref<SpriteRenderer> bushesFarRenderer;
    Ref<SpriteRenderer> bushesBackRenderer;
    Ref<SpriteRenderer> skyLightRenderer;
    Ref<SpriteRenderer> skyDarkRenderer;
    // Tuning (set in prefabs). SpeedY: the share of the camera's rise a layer follows
    // (bushes against it, skies with it). SpeedX: texture repeats scrolled per unit the camera
    // moves sideways.
    float bushesFarSpeedY = 0.25f;
    float bushesFarSpeedX = 0.01f;
    float bushesBackSpeedY = 0.01f;
    float bushesBackSpeedX = 0.005f;
    float skyLightSpeedY = 0.25f;
    float skyLightSpeedX = 0.01f;
    float skyDarkSpeedY = 0.28f;
    float skyDarkSpeedX = 0.008f;

    // Run time
    /// Each layer's world height at rest, taken on the first late update.
    float bushesFarStartingY = 0;
    float bushesBackStartingY = 0;
    float skyLightStartingY = 0;
    float skyDarkStartingY = 0;
    /// Each layer's local height in the scene, taken on the first late update.
    float bushesFarSpriteOffsetY = 0;
    float bushesBackSpriteOffsetY = 0;
    float skyLightSpriteOffsetY = 0;
    float skyDarkSpriteOffsetY = 0;
    bool hasSetY = false;

    void LateUpdate() override;
};

}  // namespace nb
