#pragma once
// The colliders below a level: falling onto one takes a point and brings the hero back at
// the last safe spot, blinking. Sits on a child of the hero with a solid collider of its
// own, so that only its contacts reach it; "the hero" below is its parent.
#include "player/PlayerHazard.h"

namespace nb {

class PlayerSpikeDeath;

class PlayerOutOfBounds : public PlayerHazard {
    NB_COMPONENT(PlayerOutOfBounds)
public:
    /// The hero's spike death, kept from starting while this respawn runs (scene).
    Ref<PlayerSpikeDeath> spikeDeath;

    /// The explosion sound and 40 particles 0.7 above the hero.
    void PlayerExplode();
    /// Freezes and hides the hero and takes a point; the hero's body stays simulated.
    void SpikeDeath(Collider2D* spike);

    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;

private:
    Routine Respawn();
    /// An out-of-bounds collider the sensor touches, or null.
    Collider2D* TouchedOutOfBounds() const;
};

}  // namespace nb
