#pragma once
// Spikes and blades: the hero bursts, takes a point and comes back at the last safe spot,
// blinking. A spike counts when landed on or hit from below, never from the side, and even
// while the hero blinks; a blade counts on any touch unless the hero blinks. On a boat level
// the safe spot rides on the boat while the hero blinks.
#include "player/PlayerHazard.h"

namespace nb {

class PlayerSpikeDeath : public PlayerHazard {
    NB_COMPONENT(PlayerSpikeDeath)
public:
    /// Set once the hero has stood on a boat; cleared by a trigger area of the level.
    bool boatLevel = false;
    /// The safe spot was dealt with in this physics step.
    bool respawnHandled = false;
    /// False from a spike death until its respawn is over, and while an out-of-bounds
    /// respawn runs: no spike death can start then.
    bool spawned = true;

    /// The explosion sound and 40 particles half a unit above the hero.
    void PlayerExplode();
    /// Freezes and hides the hero, switches the hazard off and takes a point. `hazardX` is
    /// where the hazard was touched: a spike layer is one collider across the whole level, so
    /// its object's position says nothing about which side of the hero it was on.
    void SpikeDeath(Collider2D* spike, float hazardX);

    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

private:
    bool IsDeadlyBlade(const Collider2D* collider) const;
    Routine Respawn(Collider2D* spike, float hazardX);
};

}  // namespace nb
