#pragma once
// Where every touch of the hero's hit box is resolved and where hazards take health. While
// the hero attacks, the touch hurts the other side; otherwise the hero is knocked back, loses
// control for a moment, loses a point on the health bar and blinks invincible. A touch with no
// health left bursts the hero and hands over to the death transition.
#include <vector>

#include "platform/Reflect.h"

namespace nb {

class CameraShake;
class Collider2D;
class DeathTransition;
class IHurtEnemy;
class Image;
class ParticleSystem;
class PlatformPlayerController;
class PlayerHealth;
class PlayerInvinceble;
class PlayerMobileInput;
class PlayerSoundEffects;
class PlayerState;
class Rigidbody2D;
class Sprite;

class PlayerDamaged : public Component {
    NB_COMPONENT(PlayerDamaged)
public:
    // Tuning (set in prefabs)
    /// Indexed by health - 1, health as it was before the point is taken.
    std::vector<Sprite*> healthBarSprites;
    std::vector<Sprite*> hpLetterSprites;
    std::vector<Sprite*> healthBarFlashSprites;
    Sprite* hpLetterFlashSprite = nullptr;
    /// Shown when a point is taken at 0 health.
    Sprite* FinalHealthBarSprite = nullptr;
    Sprite* FinalHealthBarFlashSprite = nullptr;
    Sprite* FinalHpLetterSprite = nullptr;
    /// The hero cannot die from touches or hazards.
    bool tutorialMode = false;

    // Parts (set in prefabs)
    /// Puffs where an attacked thing was struck; lives outside the hero.
    Ref<ParticleSystem> hitCloudEmiter;
    Ref<Image> healthBarImage;
    Ref<Image> hpLetterImage;
    /// Overlays whose objects are on for 0.2 s after a change.
    Ref<Image> healthBarFlashImage;
    Ref<Image> hpLetterFlashImage;
    Ref<CameraShake> cameraShake;
    Ref<DeathTransition> deathTransition;

    // Run time
    /// Taken from the hero before the first frame.
    Ref<PlayerState> playerState;
    Ref<PlayerMobileInput> playerInput;
    /// Off during the hurt reaction; its `jumped` sets the knock-back height.
    Ref<PlatformPlayerController> playerController;
    Ref<Rigidbody2D> rb2d;
    Ref<PlayerInvinceble> playerInvinceble;
    Ref<PlayerSoundEffects> playerSoundEffects;
    Ref<PlayerHealth> playerHealth;
    /// Level time of the last touch that hurt the hero.
    float timeOfLasthit = 0;

    /// Called by the hit box for each collider that enters it; `enemy` is what the attack
    /// can hurt on that collider's object or its parents, or null.
    void PlayerHit(Collider2D* other, IHurtEnemy* enemy);
    /// Takes one point through the health bar and returns true, or kills the hero and
    /// returns false. Shakes the camera either way.
    bool DamagePlayer(float camShakeTime, float camShakeAmount);
    /// The same without the camera shake.
    bool DamagePlayer();
    /// Leaves the camera rig where it is, switches the hero off and starts the death
    /// transition.
    void PlayerDeath();

    void Start() override;

private:
    bool CanTakeAPoint() const;
    /// The bar and lettering for the health left, flashing.
    void ShowLoss(int health);
    /// Knock-back and 0.2 s without control.
    Routine HurtReaction(Collider2D* other);
    /// Takes the point and shows the health left on the bar.
    Routine ChangeUI();
};

}  // namespace nb
