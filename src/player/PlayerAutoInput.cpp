/*
 * Plays the demo hero by writing Horizontal, JumpPressed and JumpReleased from timed coroutines.
 * Start launches the first run, and markers entered later start further sequences by name.
 * Sequences may overlap, since starting one does not stop another; StopMoving ends them all.
 */
#include "player/PlayerAutoInput.h"

#include "enemies/SweetShifterMover.h"
#include "menu/MenuFadeIn.h"
#include "platform/Physics.h"
#include "platform/Register.h"

namespace nb {

NB_REGISTER(PlayerAutoInput, PlayerMobileInput) {
    t.Field("fadeIn", &PlayerAutoInput::fadeIn);
    t.Field("startingPos", &PlayerAutoInput::startingPos);
    t.Field("resetSceneObjects", &PlayerAutoInput::resetSceneObjects);
    t.Op("ResetPosition", &PlayerAutoInput::ResetPosition);
    t.Op("StopMoving", &PlayerAutoInput::StopMoving);
}

// The touch handling never runs; the outputs keep what the sequences write.
void PlayerAutoInput::Awake() { dontUpdate = true; }

void PlayerAutoInput::Start() {
    PlayerMobileInput::Start();
    startingPos = transform().position();
    StartCoroutine(RunSequence());
}

void PlayerAutoInput::OnTriggerEnter2D(Collider2D* other) {
    const std::string& marker = other->gameObject()->name;
    if (marker == "Jump") {
        StartCoroutine(JumpSequence());
    } else if (marker == "Attack") {
        StartCoroutine(AttackSequence());
    } else if (marker == "Wait") {
        // Only the running stops here; a jump or attack sequence still under way goes on until
        // StopMoving.
        Horizontal = 0;
        fadeIn->FadeBonce(this);
    } else if (marker == "Go") {
        StartCoroutine(RunSequence());
    }
}

void PlayerAutoInput::ResetPosition() {
    transform().SetPosition(startingPos);
    // Standing, so that every lap starts alike.
    if (auto* body = GetComponent<Rigidbody2D>()) body->SetVelocity({0, 0});
    for (GameObject* o : resetSceneObjects) {
        // Cleared before the object is switched on, so whatever runs on activation already finds
        // the enemy alive.
        if (auto* mover = o->GetComponent<SweetShifterMover>()) mover->beenKilled = false;
        o->SetActive(true);
    }
}

void PlayerAutoInput::StopMoving() {
    // Comes first, because a sequence still waiting could otherwise write its outputs after they
    // were let go, such as RunSequence setting Horizontal back to 1.
    StopAllCoroutines();
    Horizontal = 0;
    JumpReleased = true;
    JumpPressed = false;
}

Routine PlayerAutoInput::RunSequence() {
    co_await WaitSeconds{1};
    Horizontal = 1;
}

Routine PlayerAutoInput::JumpSequence() {
    // The press lasts 0.3 s, and the release is reported 1 s after the start.
    JumpPressed = true;
    co_await WaitSeconds{0.3f};
    JumpPressed = false;
    co_await WaitSeconds{0.7f};
    JumpReleased = true;
}

// The first press jumps; the second, while falling, starts the dive.
Routine PlayerAutoInput::AttackSequence() {
    // Counted from the start, the first press lasts until 0.6 s and the second runs from 0.7 s to
    // 0.8 s.
    JumpPressed = true;
    co_await WaitSeconds{0.6f};
    JumpPressed = false;
    JumpReleased = true;
    co_await WaitSeconds{0.1f};
    JumpPressed = true;
    co_await WaitSeconds{0.1f};
    JumpPressed = false;
    JumpReleased = true;
}

}  // namespace nb
