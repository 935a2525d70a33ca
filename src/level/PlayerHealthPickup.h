#pragma once
// The hero's side of toothpaste: a tube touched below full health gives one health point
// back, with its sound and a flash of the health bar. At full health the tube is left lying.
#include <vector>

#include "platform/Reflect.h"

namespace nb {

class Collider2D;
class Image;
class PlayerHealth;
class PlayerSoundEffects;
class Sprite;

class PlayerHealthPickup : public Component {
    NB_COMPONENT(PlayerHealthPickup)
public:
    // Tuning (set in prefabs)
    /// Indexed by health - 1, health as it is after the point is given.
    std::vector<Sprite*> healthBarSprites;
    std::vector<Sprite*> hpLetterSprites;
    std::vector<Sprite*> healthBarFlashSprites;
    Sprite* hpLetterFlashSprite = nullptr;

    // Parts (set in prefabs)
    /// The health bar on the HUD, set by the level scene.
    Ref<Image> healthBarImage;
    Ref<Image> hpLetterImage;
    /// Overlays whose objects are on for 0.2 s after a heal.
    Ref<Image> healthBarFlashImage;
    Ref<Image> hpLetterFlashImage;

    // Run time
    /// Taken from the hero when it starts.
    Ref<PlayerHealth> playerHealth;
    Ref<PlayerSoundEffects> playerSoundEffects;

    void Start() override;
    /// A collider tagged "ToothPaste" is a tube's pickup trigger.
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    /// One point more, shown flashing for 0.2 s.
    Routine ChangeUI();
};

}  // namespace nb
