#pragma once
// The title's demo hero: writes the same three outputs as the touch input, from timed
// sequences that marker areas along the course start ("Jump", "Attack", "Wait", "Go", by the
// marker object's name). The outputs are not cleared each frame: a press lasts until the
// sequence takes it back. At "Wait" it hands over to the title screen, which fades, puts the
// demo back at its start and revives the enemies it beat.
#include <vector>

#include "common/Vec.h"
#include "player/PlayerMobileInput.h"

namespace nb {

class MenuFadeIn;

class PlayerAutoInput : public PlayerMobileInput {
    NB_COMPONENT(PlayerAutoInput)
public:
    // Parts (set in prefabs)
    /// The title screen controller.
    Ref<MenuFadeIn> fadeIn;
    /// Switched back on at each restart (the course's enemies).
    std::vector<Ref<GameObject>> resetSceneObjects;

    // Run time
    /// Where the demo started.
    Vec3 startingPos;

    /// Back to the start, standing; beaten sweet shifters count as alive again and every
    /// object of resetSceneObjects is switched on.
    void ResetPosition();
    /// Stops every sequence and lets go of the inputs.
    void StopMoving();

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    Routine RunSequence();
    Routine JumpSequence();
    Routine AttackSequence();
};

}  // namespace nb
