#pragma once
// The touch areas drawn over the level's start: lower left runs left, lower right runs right,
// the whole upper part jumps. Each area's hint fades away once the player has used that area,
// so the hints teach and then leave the picture clear.
#include <vector>

#include "platform/Reflect.h"

namespace nb {

class Image;
class PlayerMobileInput;

class TouchHints : public Component {
    NB_COMPONENT(TouchHints)
public:
    // Tuning (set in prefabs)
    /// Seconds a used area's hint takes to fade.
    float fadeTime = 0.6f;

    // Parts (set in prefabs)
    Ref<PlayerMobileInput> playerInput;
    /// Optional: the level's HUD. The hints leave with it: the exit hides it as its wipe, drawn
    /// in the world under every canvas, closes.
    Ref<GameObject> hud;
    /// The pictures of each area (icon, borders).
    std::vector<Ref<Image>> leftHints;
    std::vector<Ref<Image>> rightHints;
    std::vector<Ref<Image>> jumpHints;

    void Start() override;
    void Update() override;

private:
    struct Area {
        std::vector<float> alphas;  // each picture's own alpha, faded from
        bool used = false;
        float left = 1;  // fraction of the hint still shown
    };
    void Fade(Area& area, std::vector<Ref<Image>>& images, bool usedNow);

    Area left_, right_, jump_;
};

}  // namespace nb
