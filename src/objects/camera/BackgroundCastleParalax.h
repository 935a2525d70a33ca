#pragma once
// Scrolls the castle wall's repeating texture with the camera.
#include "platform/Reflect.h"

namespace nb {

class SpriteRenderer;

class BackgroundCastleParalax : public Component {
    NB_COMPONENT(BackgroundCastleParalax)
public:
    // Tuning (set in prefabs)
    /// Texture repeats the walls scroll per unit the camera moves.
    float castleWallSpeed = 0;

    // Parts (set in prefabs)
    Ref<GameObject> target;
    Ref<SpriteRenderer> castleWalls;

    void LateUpdate() override;
};

}  // namespace nb
